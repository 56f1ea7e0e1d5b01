// Primitive tools: install and replacement, exit to the default command, data points and resets
// as button events in units of resolution with modifier keys, restarting from inside a tool,
// dynamics recorded per frame and drawn as SVG, AccuSnap.

#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/LinearHandlers.h"
#include "DgnView/DgnViewAPI.h"
#include "MstnTestSession.h"
#include "standin/MstnDriver.h"
#include "support/FreshSimHome.h"

namespace {

namespace driver = standin::mstn;

// Shared log that every test tool appends to. SetUp clears it, and tests compare its entries in
// order.
std::vector<std::string> g_log;

// Writes x and y with the stream's default formatting, so whole UOR values print without decimals.
// For example, 1.5 and -2 master units at 10000 UORs each print as "15000,-20000".
std::string Point(DPoint3d const& point) {
  std::ostringstream text;
  text << point.x << "," << point.y;
  return text.str();
}

// Logs each operation with its name; draws a 10 x 0 UOR line at the cursor in dynamics.
class LoggingTool : public DgnPrimitiveTool {
 public:
  // When dynamics is true, post-install starts dynamics, so every cursor move produces a frame.
  explicit LoggingTool(std::string name, bool dynamics = false)
      : DgnPrimitiveTool(0, 0), m_name(std::move(name)), m_dynamics(dynamics) {}
  ~LoggingTool() override { g_log.push_back(m_name + " destroyed"); }

  void _OnPostInstall() override {
    g_log.push_back(m_name + " post-install");
    if (m_dynamics) _BeginDynamics();
  }
  void _OnCleanup() override { g_log.push_back(m_name + " cleanup"); }
  // Logs the point in units of resolution, followed by " ctrl" and/or " shift" for the keys held.
  // When m_restartOnData is set, the tool installs its successor while still inside this handler.
  bool _OnDataButton(DgnButtonEventCR ev) override {
    g_log.push_back(m_name + " data " + Point(ev.GetPoint()) + (ev.IsControlKey() ? " ctrl" : "") +
                    (ev.IsShiftKey() ? " shift" : ""));
    if (m_restartOnData) _OnRestartTool();
    return true;
  }
  // Reset exits the tool. ExitingStartsTheDefaultCommandWhereInputReachesNoTool shows that this
  // cleans the tool up, destroys it and leaves no tool active.
  bool _OnResetButton(DgnButtonEventCR) override {
    g_log.push_back(m_name + " reset");
    _ExitTool();
    return true;
  }
  // The key is logged as its number (Ctrl shows as 8, Shift as 4). Only Ctrl is reported as
  // handled, which is what driver::ModifierKey passes back.
  bool _OnModifierKeyTransition(bool wentDown, int key) override {
    g_log.push_back(m_name + (wentDown ? " down " : " up ") + std::to_string(key));
    return key == MODIFIER_CTRL;
  }
  // Draws a segment from the cursor to 10 UORs right of it as a temporary dynamics draw in the
  // active view set. The driver keeps it as the frame.
  void _OnDynamicFrame(DgnButtonEventCR ev) override {
    EditElementHandle line;
    DPoint3d end = ev.GetPoint();
    end.x += 10;
    ASSERT_EQ(SUCCESS, LineHandler::CreateLineElement(line, nullptr, DSegment3d::From(ev.GetPoint(), end),
                                                      false, *ISessionMgr::GetActiveDgnModelP()));
    RedrawElems redraw;
    redraw.SetDynamicsViews(IViewManager::GetActiveViewSet(), ev.GetViewport());
    redraw.SetDrawMode(DRAW_MODE_TempDraw);
    redraw.SetDrawPurpose(DrawPurpose::Dynamics);
    redraw.DoRedraw(line);
    // Changed after it was drawn, the handle's record does not change what the frame shows.
    line.GetElementDescrP()->points[1].x += 1000;
  }
  // The successor gets the same dynamics setting and a primed name, such as "tool'", so the log
  // tells the two apart. m_restartOnData is not carried over, so the successor does not restart in
  // turn.
  void _OnRestartTool() override {
    auto* fresh = new LoggingTool(m_name + "'", m_dynamics);
    fresh->InstallTool();
  }

  // Public so that a test can set it before installing the tool.
  bool m_restartOnData = false;

 private:
  std::string m_name;
  bool m_dynamics;
};

// TearDown starts the default command, so a tool left active by one test cannot receive the next
// test's input.
class ToolsTest : public MstnTest {
 protected:
  void SetUp() override {
    MstnTest::SetUp();
    g_log.clear();
  }
  void TearDown() override { mdlState_startDefaultCommand(); }
};

TEST_F(ToolsTest, InstallingAToolCleansUpAndReleasesTheActiveOneWithoutExitingIt) {
  auto* first = new LoggingTool("first");
  EXPECT_EQ(SUCCESS, first->InstallTool());
  EXPECT_EQ(driver::ActiveTool(), first);
  EXPECT_EQ(SUCCESS, (new LoggingTool("second"))->InstallTool());
  // The old tool is cleaned up before the new one starts, so their work never overlaps, and
  // released once the input under way has been handled.
  EXPECT_EQ((std::vector<std::string>{"first post-install", "first cleanup", "second post-install"}), g_log);
  // The replaced tool is destroyed only when the next input is processed. Moving the cursor is
  // that input.
  driver::MoveCursor(0, 0);
  EXPECT_EQ("first destroyed", g_log.back());
}

// A tool whose _OnInstall returns false makes InstallTool return ERROR and is destroyed. The
// active tool gets no cleanup and stays installed.
TEST_F(ToolsTest, AToolThatRefusesToInstallLeavesTheActiveToolInPlace) {
  struct Refusing : LoggingTool {
    Refusing() : LoggingTool("refusing") {}
    bool _OnInstall() override { return false; }
  };
  auto* active = new LoggingTool("active");
  active->InstallTool();
  EXPECT_EQ(ERROR, (new Refusing)->InstallTool());
  EXPECT_EQ(driver::ActiveTool(), active);
  EXPECT_EQ((std::vector<std::string>{"active post-install", "refusing destroyed"}), g_log);
}

// After the reset, DataPoint and Reset return false, because no tool is there to take them.
TEST_F(ToolsTest, ExitingStartsTheDefaultCommandWhereInputReachesNoTool) {
  (new LoggingTool("tool"))->InstallTool();
  EXPECT_TRUE(driver::Reset());
  EXPECT_EQ(driver::ActiveTool(), nullptr);
  EXPECT_EQ((std::vector<std::string>{"tool post-install", "tool reset", "tool cleanup", "tool destroyed"}),
            g_log);
  EXPECT_FALSE(driver::DataPoint(1, 1));
  EXPECT_FALSE(driver::Reset());
}

// 1.5 and -2 metres arrive as 15000 and -20000 UORs. A Ctrl passed with the point marks only that
// point. Keys pressed through ModifierKey stay held for later points: Ctrl and Shift for (1, 1),
// and only Shift once Ctrl is released.
TEST_F(ToolsTest, DataPointsArriveInUnitsOfResolutionWithTheirModifierKeys) {
  // New models have 10000 units of resolution per master unit (the metre).
  (new LoggingTool("tool"))->InstallTool();
  g_log.clear();
  EXPECT_TRUE(driver::DataPoint(1.5, -2));
  EXPECT_TRUE(driver::DataPoint(0.25, 3, MODIFIER_CTRL));
  EXPECT_TRUE(driver::ModifierKey(true, MODIFIER_CTRL));
  EXPECT_FALSE(driver::ModifierKey(true, MODIFIER_SHIFT));
  EXPECT_TRUE(driver::DataPoint(1, 1));
  EXPECT_TRUE(driver::ModifierKey(false, MODIFIER_CTRL));
  EXPECT_TRUE(driver::DataPoint(2, 2));
  EXPECT_EQ((std::vector<std::string>{"tool data 15000,-20000", "tool data 2500,30000 ctrl", "tool down 8",
                                      "tool down 4", "tool data 10000,10000 ctrl shift", "tool up 8",
                                      "tool data 20000,20000 shift"}),
            g_log);
}

// At 304.8 UORs per master unit, 2 becomes 609.6 and 10 becomes 3048.
TEST_F(ToolsTest, PointsFollowTheUnitsOfTheActiveModel) {
  Model().GetModelInfoR().SetUorPerMaster(304.8);
  (new LoggingTool("tool"))->InstallTool();
  g_log.clear();
  driver::DataPoint(2, 10);
  EXPECT_EQ((std::vector<std::string>{"tool data 609.6,3048"}), g_log);
}

// The design plane reaches 2^53 units of resolution either way: at 304.8 a master unit, its edge
// lies at 29551178657286.7 master units. A point beyond it, or no number, reaches no tool and moves
// no cursor.
TEST_F(ToolsTest, OnlyPointsOnTheDesignPlaneReachTheTool) {
  Model().GetModelInfoR().SetUorPerMaster(304.8);
  (new LoggingTool("tool", true))->InstallTool();
  g_log.clear();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // The first case sits at the last whole master unit inside the edge on both axes. The next two
  // lie one unit beyond it on either axis, and the rest are huge, NaN or infinite.
  const struct {
    double x, y;
    bool onPlane;
  } cases[] = {
      {-29551178657286.0, 29551178657286.0, true},
      {29551178657287.0, 0, false},
      {0, -29551178657287.0, false},
      {1e300, 0, false},
      {nan, 0, false},
      {0, infinity, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(driver::IsOnDesignPlane(c.x, c.y), c.onPlane);
    const std::size_t logged = g_log.size();
    // Moving to (1, 1) first puts the frame's start at 304.8 UORs. If the cursor ignores the next
    // move, the frame still starts there, which is what the next check tests.
    driver::MoveCursor(1, 1);
    driver::MoveCursor(c.x, c.y);
    EXPECT_EQ(driver::LastDynamicFrame()[0]->points[0].x == 304.8, !c.onPlane);
    EXPECT_EQ(driver::DataPoint(c.x, c.y), c.onPlane);
    // Only a point on the plane adds a data entry to the log.
    EXPECT_EQ(g_log.size(), logged + (c.onPlane ? 1 : 0));
  }
}

// The data handler calls _OnRestartTool, which installs "tool'" before the handler returns.
TEST_F(ToolsTest, AToolMayInstallItsSuccessorFromInsideItsOwnOperation) {
  auto* tool = new LoggingTool("tool");
  tool->m_restartOnData = true;
  tool->InstallTool();
  EXPECT_TRUE(driver::DataPoint(0, 0));
  ASSERT_NE(driver::ActiveTool(), nullptr);
  EXPECT_NE(driver::ActiveTool(), tool);
  // The old tool finishes its operation before it goes.
  EXPECT_EQ((std::vector<std::string>{"tool post-install", "tool data 0,0", "tool cleanup",
                                      "tool' post-install", "tool destroyed"}),
            g_log);
}

// The cursor at (1, 2) master units gives a line from (10000, 20000) to (10010, 20000). The frame
// still shows 10010 even though _OnDynamicFrame moved that point 1000 UORs after drawing.
TEST_F(ToolsTest, EachDynamicFrameKeepsWhatTheToolDrewAtTheCursor) {
  (new LoggingTool("tool", true))->InstallTool();
  EXPECT_TRUE(driver::IsDynamicsRunning());
  driver::MoveCursor(1, 2);
  ASSERT_EQ(1u, driver::LastDynamicFrame().size());
  EXPECT_EQ((std::vector<DPoint3d>{DPoint3d::From(10000, 20000), DPoint3d::From(10010, 20000)}),
            driver::LastDynamicFrame()[0]->points);
  // A data point moves the cursor there first.
  driver::DataPoint(3, 4);
  ASSERT_EQ(1u, driver::LastDynamicFrame().size());
  EXPECT_EQ(DPoint3d::From(30000, 40000), driver::LastDynamicFrame()[0]->points[0]);
  // Nothing of the frame went into the model.
  EXPECT_TRUE(Model().GetElements().empty());
}

// The redraw here happens outside any dynamic frame, so the driver keeps nothing of it.
TEST_F(ToolsTest, WithoutDynamicsNoFrameIsDrawnAndRedrawsOutsideAFrameKeepNothing) {
  (new LoggingTool("tool", false))->InstallTool();
  EXPECT_FALSE(driver::IsDynamicsRunning());
  driver::MoveCursor(1, 2);
  EXPECT_TRUE(driver::LastDynamicFrame().empty());

  EditElementHandle line;
  ASSERT_EQ(SUCCESS, LineHandler::CreateLineElement(
                         line, nullptr, DSegment3d::From(DPoint3d{}, DPoint3d::From(1, 1)), false, Model()));
  RedrawElems redraw;
  redraw.SetDynamicsViews(IViewManager::GetActiveViewSet(), IViewManager::GetActiveViewSet().GetViewport(0));
  redraw.SetDrawMode(DRAW_MODE_TempDraw);
  redraw.SetDrawPurpose(DrawPurpose::Dynamics);
  redraw.DoRedraw(line);
  EXPECT_TRUE(driver::LastDynamicFrame().empty());
}

// _EndDynamics empties the last frame at once, and later cursor moves draw no new one.
TEST_F(ToolsTest, EndingDynamicsStopsTheFrames) {
  auto* tool = new LoggingTool("tool", true);
  tool->InstallTool();
  driver::MoveCursor(1, 2);
  ASSERT_EQ(1u, driver::LastDynamicFrame().size());
  tool->_EndDynamics();
  EXPECT_TRUE(driver::LastDynamicFrame().empty());
  EXPECT_FALSE(tool->IsDynamicsStarted());
  driver::MoveCursor(1, 2);
  EXPECT_TRUE(driver::LastDynamicFrame().empty());
}

// The model's line is placed before the tool is installed, so the rendered SVG must hold two
// polylines: the model's and the frame's.
TEST_F(ToolsTest, TheLastFrameRendersOverTheModelAsSvg) {
  EditElementHandle placed;
  ASSERT_EQ(SUCCESS,
            LineHandler::CreateLineElement(
                placed, nullptr, DSegment3d::From(DPoint3d{}, DPoint3d::From(0, 50000)), false, Model()));
  ASSERT_EQ(SUCCESS, placed.AddToModel());
  (new LoggingTool("tool", true))->InstallTool();
  driver::MoveCursor(2, 5);
  std::filesystem::path svgPath = tessarine::test::SimHome() / "frame.svg";
  std::wstring error;
  ASSERT_EQ(SUCCESS, driver::RenderDynamicFrame(svgPath, error)) << std::string(error.begin(), error.end());
  std::ifstream in(svgPath);
  std::stringstream svg;
  svg << in.rdbuf();
  std::string text = svg.str();
  // The model's line and the frame's line.
  size_t first = text.find("<polyline");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(text.find("<polyline", first + 1), std::string::npos);
}

// mdlAccuSnap_* and AccuSnap::GetInstance() read and write the same switch. ResetSession turns it
// off again.
TEST_F(ToolsTest, AccuSnapIsOneSwitchSeenThroughBothInterfacesAndOffInAFreshSession) {
  mdlAccuSnap_enableSnap(true);
  EXPECT_TRUE(AccuSnap::GetInstance().IsSnapEnabled());
  AccuSnap::GetInstance().EnableSnap(false);
  EXPECT_FALSE(mdlAccuSnap_isSnapEnabled());
  mdlAccuSnap_enableSnap(true);
  ISessionMgr::ResetSession();
  EXPECT_FALSE(mdlAccuSnap_isSnapEnabled());
}

// ResetSession cleans up and destroys the tool without a reset reaching it.
TEST_F(ToolsTest, AFreshSessionEndsTheActiveTool) {
  (new LoggingTool("tool"))->InstallTool();
  ISessionMgr::ResetSession();
  EXPECT_EQ(driver::ActiveTool(), nullptr);
  EXPECT_EQ((std::vector<std::string>{"tool post-install", "tool cleanup", "tool destroyed"}), g_log);
}

// Closing the design file ends the active tool first, while the file is still open, so that the
// applications told of the closing find no tool of theirs working on it; the input that opened
// the new file releases the tool.
TEST_F(ToolsTest, OpeningADesignFileEndsTheActiveToolBeforeTheOldFileCloses) {
  const std::filesystem::path saved = tessarine::test::SimHome() / "tools-saved.dgn.json";
  std::wstring error;
  ASSERT_EQ(SUCCESS, DgnFileJson::Save(File(), saved, error));
  // The design file is replaced in two ways: creating a new file, and reopening the JSON saved
  // above. Each must end the tool the same way.
  const std::function<void()> opens[] = {
      [] { driver::NewDesignFile(tessarine::test::SimHome() / "tools-new.dgn", false); },
      [&] { ASSERT_TRUE(driver::OpenDesignFile(saved, error)); }};
  for (const auto& open : opens) {
    g_log.clear();
    standin::TranscriptClear();
    // Logs each new-design-file reason and whether a tool was active at that moment. The expected
    // log shows cleanup before all three calls (reasons 0, 2, 1), with none of them seeing a tool.
    SystemCallback::SetNewDesignFileFunction([](WCharCP, NewDesignFileReason reason) {
      g_log.push_back("design file " + std::to_string(reason) +
                      (driver::ActiveTool() != nullptr ? " with a tool" : ""));
    });
    (new LoggingTool("tool", true))->InstallTool();
    open();
    EXPECT_EQ(driver::ActiveTool(), nullptr);
    EXPECT_FALSE(driver::IsDynamicsRunning());
    EXPECT_EQ((std::vector<std::string>{"tool post-install", "tool cleanup", "design file 0", "design file 2",
                                        "design file 1", "tool destroyed"}),
              g_log);
    // Ending the tool writes exactly one line to the transcript, which was cleared before each
    // open.
    EXPECT_EQ(standin::TranscriptLines(),
              std::vector<std::wstring>{L"MicroStation: the active tool ends with its design file"});
    // With no tool left, a data point reaches nothing.
    EXPECT_FALSE(driver::DataPoint(1, 1));
  }
}

}  // namespace

namespace {

// Ends itself from a window message posted by its data point, as a session window ends the tool
// that owns the session.
class MessageEndedTool : public DgnPrimitiveTool {
 public:
  MessageEndedTool() : DgnPrimitiveTool(0, 0) {}
  ~MessageEndedTool() override { g_log.push_back("destroyed"); }
  bool _OnDataButton(DgnButtonEventCR) override {
    // The tool pointer travels in lParam. The tool exits only when the window procedure handles
    // the posted WM_USER, not during the data button handler.
    PostMessageW(Window(), WM_USER, 0, reinterpret_cast<LPARAM>(this));
    return true;
  }
  // The entry is written after the base exit returns. m_name can still be read then, so the exit
  // has not destroyed the object yet.
  void _ExitTool() override {
    DgnPrimitiveTool::_ExitTool();
    g_log.push_back("exited, still here: " + m_name);  // its members are still there
  }
  void _OnRestartTool() override {}

  // The hidden window is created once, on the first call, by initialising a function-local static.
  // Its class's procedure turns WM_USER into _ExitTool on the tool named in lParam. Every other
  // message goes to DefWindowProcW.
  static HWND Window() {
    static HWND window = [] {
      WNDCLASSW windowClass{};
      windowClass.lpszClassName = L"ToolEnder";
      windowClass.lpfnWndProc = [](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_USER) reinterpret_cast<MessageEndedTool*>(lParam)->_ExitTool();
        return DefWindowProcW(hWnd, message, wParam, lParam);
      };
      RegisterClassW(&windowClass);
      return CreateWindowExW(0, L"ToolEnder", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    }();
    return window;
  }

 private:
  std::string m_name = "the tool";
};

// DataPoint returns with no tool active, so the posted message has been handled during the input.
// The log has the exit before the destruction.
TEST_F(ToolsTest, AToolEndedByAPostedMessageStaysUntilTheMessageIsHandled) {
  (new MessageEndedTool)->InstallTool();
  EXPECT_TRUE(driver::DataPoint(1, 1));
  EXPECT_EQ(driver::ActiveTool(), nullptr);
  EXPECT_EQ((std::vector<std::string>{"exited, still here: the tool", "destroyed"}), g_log);
}

// The old tool, replaced but still referenced, calls _ExitTool. The new tool must stay active. At
// the end the log holds no exit or destroy entry for either tool.
TEST_F(ToolsTest, ExitingAToolThatWasReplacedLeavesTheActiveToolAlone) {
  auto* old = new LoggingTool("old");
  old->InstallTool();
  old->AddRef();  // held as a session window holds its owner tool
  (new LoggingTool("new"))->InstallTool();
  old->_ExitTool();
  ASSERT_NE(driver::ActiveTool(), nullptr);
  old->Release();
  EXPECT_EQ((std::vector<std::string>{"old post-install", "old cleanup", "new post-install"}), g_log);
}

}  // namespace
