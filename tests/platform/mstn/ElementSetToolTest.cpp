// Element-set tools: locate under a data point (topmost first, a refused hit gives way to the
// one beneath, the refusal's reason shown), picks added with Ctrl, the accepting data point,
// _OnElementModify per element with changed records written back, _OnModifyComplete, restart,
// reset and modifier keys.

#include <string>
#include <vector>

#include "DgnPlatform/LinearHandlers.h"
#include "DgnView/DgnViewAPI.h"
#include "MstnTestSession.h"
#include "standin/MstnDriver.h"

namespace {

namespace driver = standin::mstn;

// Shared by every tool and the fixture. The destructor writes "destroyed", so entries can come
// after the test no longer holds the tool. SetUp clears it, and so does Install.
std::vector<std::string> g_log;

// A square outline of `size` master units with its lower left corner at (x, y).
ElementId AddSquare(double x, double y, double size) {
  // Master units are scaled to stored units. For example, if this gave 1000, AddSquare(5, 5, 10)
  // would put corners at 5000 and 15000 on each axis.
  double uors = Model().GetModelInfo().GetUorPerMaster();
  // Corners run lower left, lower right, upper right, upper left, and the count of 4 passed below
  // must match this array.
  DPoint3d corners[] = {DPoint3d::From(x * uors, y * uors), DPoint3d::From((x + size) * uors, y * uors),
                        DPoint3d::From((x + size) * uors, (y + size) * uors),
                        DPoint3d::From(x * uors, (y + size) * uors)};
  EditElementHandle square;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot be used in a
  // function that returns an id.
  EXPECT_EQ(SUCCESS, ShapeHandler::CreateShapeElement(square, nullptr, corners, 4, false, Model()));
  EXPECT_EQ(SUCCESS, square.AddToModel());
  // The id is read only after AddToModel.
  return square.GetElementId();
}

std::string Id(ElementId id) {
  return std::to_string(id);
}

// Logs what happens; refuses the elements in `refused` with a reason naming them; paints each
// modified element colour 5 when `paint` is set.
class PickingTool : public DgnElementSetTool {
 public:
  PickingTool() = default;
  ~PickingTool() override { g_log.push_back("destroyed"); }

  // The base class is asked first, so only hits it accepts get the checks below. Returning false
  // with a reason makes locate try the element beneath, as the refusal test shows.
  bool _OnPostLocate(HitPathCP path, WStringR cantAcceptReason) override {
    if (!DgnElementSetTool::_OnPostLocate(path, cantAcceptReason)) return false;
    ElementHandle element(path->GetHeadElem(), path->GetRoot());
    ElementId id = element.GetElementId();
    EXPECT_EQ(element.GetModelRef(), ISessionMgr::GetActiveDgnModelRefP());
    EXPECT_EQ(element.GetElementType(), SHAPE_ELM);
    if (std::find(refused.begin(), refused.end(), id) != refused.end()) {
      cantAcceptReason = L"Not a table " + std::to_wstring(id);
      return false;
    }
    return true;
  }
  // The return value decides the write-back: the colour 5 set here persists only when `answer` is
  // SUCCESS.
  StatusInt _OnElementModify(EditElementHandleR element) override {
    g_log.push_back("modify " + Id(element.GetElementId()));
    if (paint) element.GetElementDescrP()->symbology.color = 5;
    return answer;
  }
  bool _OnModifyComplete(DgnButtonEventCR) override {
    // Logs the agenda size when the set is accepted. For example, two Ctrl picks log "complete 2".
    g_log.push_back("complete " + std::to_string(GetElementAgenda().GetCount()));
    return true;
  }
  // Called after each pick and after each data point that accepts nothing. The logged count shows
  // the agenda growing, or staying the same for a duplicate pick.
  void _SetupAndPromptForNextAction() override {
    g_log.push_back("prompt " + std::to_string(GetElementAgenda().GetCount()));
  }
  // Reports the key as handled only once something is gathered. So Ctrl down on an empty agenda
  // gives false, and Ctrl up after a pick gives true.
  bool _OnModifierKeyTransition(bool wentDown, int key) override {
    g_log.push_back(std::string(wentDown ? "down " : "up ") + std::to_string(key));
    return !GetElementAgenda().IsEmpty();
  }
  // Only `refused` is carried over to the fresh tool; `paint` and `answer` go back to their
  // defaults. The log shows the fresh tool's "prompt 0" before the old tool's "destroyed".
  void _OnRestartTool() override {
    g_log.push_back("restart");
    auto* fresh = new PickingTool;
    fresh->refused = refused;
    fresh->InstallTool();
  }

  std::vector<ElementId> refused;
  bool paint = false;
  StatusInt answer = SUCCESS;
};

class ElementSetToolTest : public MstnTest {
 protected:
  void SetUp() override {
    MstnTest::SetUp();
    g_log.clear();
  }
  // Installing the default command replaces any test tool still active.
  void TearDown() override { mdlState_startDefaultCommand(); }

  // The tool is not deleted here. Clearing after InstallTool drops the new tool's first prompt and
  // the replaced tool's "destroyed".
  PickingTool& Install() {
    auto* tool = new PickingTool;
    tool->InstallTool();
    g_log.clear();
    return *tool;
  }
};

TEST_F(ElementSetToolTest, APickModifiesTheTopmostElementUnderThePointAndRestartsTheTool) {
  // The later square is drawn on top. (7, 7) lies in both squares, which span 0 to 10 and 5 to 15,
  // while (2, 2) lies only in the first.
  ElementId below = AddSquare(0, 0, 10);
  ElementId above = AddSquare(5, 5, 10);
  Install();
  EXPECT_TRUE(driver::DataPoint(7, 7));
  EXPECT_EQ(
      (std::vector<std::string>{"modify " + Id(above), "complete 1", "restart", "prompt 0", "destroyed"}),
      g_log);
  g_log.clear();
  driver::DataPoint(2, 2);
  EXPECT_EQ("modify " + Id(below), g_log.at(0));
}

TEST_F(ElementSetToolTest, ARefusedHitGivesWayToTheElementBeneathAndTheReasonIsShown) {
  ElementId below = AddSquare(0, 0, 10);
  ElementId above = AddSquare(5, 5, 10);
  // Only the upper square is refused, so the hit beneath is accepted and no reason remains.
  Install().refused = {above};
  driver::DataPoint(7, 7);
  EXPECT_EQ("modify " + Id(below), g_log.at(0));
  EXPECT_EQ(L"", driver::LastLocateReason());

  Install().refused = {above, below};
  standin::TranscriptClear();
  driver::DataPoint(7, 7);
  // The tool this one replaced goes once the input has been handled.
  EXPECT_EQ((std::vector<std::string>{"prompt 0", "destroyed"}), g_log);
  // The last refusal is the one shown.
  EXPECT_EQ(L"Not a table " + std::to_wstring(below), driver::LastLocateReason());
  EXPECT_EQ((std::vector<std::wstring>{L"MicroStation locate: Not a table " + std::to_wstring(below)}),
            standin::TranscriptLines());
}

TEST_F(ElementSetToolTest, ADataPointOnNothingOnlyPromptsAgain) {
  AddSquare(0, 0, 10);
  Install();
  // (50, 50) lies outside the only square, which spans 0 to 10.
  EXPECT_TRUE(driver::DataPoint(50, 50));
  EXPECT_EQ((std::vector<std::string>{"prompt 0"}), g_log);
  EXPECT_EQ(L"", driver::LastLocateReason());
}

TEST_F(ElementSetToolTest, PicksWithCtrlGatherOnceEachAndADataPointAcceptsThemInOrder) {
  ElementId first = AddSquare(0, 0, 10);
  ElementId second = AddSquare(20, 0, 10);
  Install();
  EXPECT_TRUE(driver::PickElement(first, MODIFIER_CTRL));
  EXPECT_TRUE(driver::PickElement(second, MODIFIER_CTRL));
  // A second pick of the same element adds nothing, so the log shows "prompt 2" again.
  EXPECT_TRUE(driver::PickElement(first, MODIFIER_CTRL));
  // Ctrl on nothing keeps gathering.
  EXPECT_TRUE(driver::DataPoint(50, 50, MODIFIER_CTRL));
  EXPECT_EQ((std::vector<std::string>{"prompt 1", "prompt 2", "prompt 2", "prompt 2"}), g_log);
  g_log.clear();
  // Modification follows the order of the picks.
  EXPECT_TRUE(driver::DataPoint(50, 50));
  EXPECT_EQ((std::vector<std::string>{"modify " + Id(first), "modify " + Id(second), "complete 2", "restart",
                                      "prompt 0", "destroyed"}),
            g_log);
}

TEST_F(ElementSetToolTest, PickingHoldsTheLocateToTheElementEvenUnderAnother) {
  ElementId below = AddSquare(0, 0, 10);
  AddSquare(0, 0, 10);
  Install();
  EXPECT_TRUE(driver::PickElement(below));
  EXPECT_EQ("modify " + Id(below), g_log.at(0));
  // An id with no element behind it cannot be picked.
  EXPECT_FALSE(driver::PickElement(9999));
}

TEST_F(ElementSetToolTest, ARecordChangedBySuccessfulModifyIsWrittenBackOtherwiseNot) {
  struct Case {
    StatusInt answer;
    UInt32 colour;
  };
  // Each case adds a fresh square at the same place and picks it by id, so the earlier case's
  // square does not matter.
  for (Case c : {Case{SUCCESS, 5}, Case{ERROR, 0}}) {
    ElementId square = AddSquare(0, 0, 10);
    PickingTool& tool = Install();
    tool.paint = true;
    tool.answer = c.answer;
    driver::PickElement(square);
    ElementRefP element = Model().FindElementById(square);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(c.colour, element->GetElementDescrCP()->symbology.color) << c.answer;
    EXPECT_EQ(square, element->GetElementId());
  }
}

TEST_F(ElementSetToolTest, ModifierKeysReachTheToolAndResetEmptiesTheAgendaAndRestarts) {
  ElementId square = AddSquare(0, 0, 10);
  Install();
  // MODIFIER_CTRL appears in the log as 8. While it is held, the pick below only gathers, giving
  // "prompt 1" with no modify.
  EXPECT_FALSE(driver::ModifierKey(true, MODIFIER_CTRL));
  EXPECT_TRUE(driver::PickElement(square));  // Ctrl is held
  EXPECT_TRUE(driver::ModifierKey(false, MODIFIER_CTRL));
  // Reset restarts the tool, and the replacement starts with an empty agenda.
  EXPECT_TRUE(driver::Reset());
  EXPECT_EQ((std::vector<std::string>{"down 8", "prompt 1", "up 8", "restart", "prompt 0", "destroyed"}),
            g_log);
  ASSERT_NE(driver::ActiveTool(), nullptr);
  EXPECT_TRUE(static_cast<DgnElementSetTool*>(driver::ActiveTool())->GetElementAgenda().IsEmpty());
}

TEST_F(ElementSetToolTest, AToolThatExitsWhileModifyingIsNotRestarted) {
  struct Exiting : PickingTool {
    // The tool exits during the modify step. "complete 1" is still logged, but no restart follows
    // and no tool is left active.
    StatusInt _OnElementModify(EditElementHandleR element) override {
      PickingTool::_OnElementModify(element);
      _ExitTool();
      return ERROR;
    }
  };
  ElementId square = AddSquare(0, 0, 10);
  (new Exiting)->InstallTool();
  g_log.clear();
  driver::PickElement(square);
  EXPECT_EQ((std::vector<std::string>{"modify " + Id(square), "complete 1", "destroyed"}), g_log);
  EXPECT_EQ(driver::ActiveTool(), nullptr);
}

TEST_F(ElementSetToolTest, TheLocateCursorIsTheToolsToSet) {
  PickingTool& tool = Install();
  EXPECT_TRUE(tool.IsLocateCursorShown());
  tool._SetLocateCursor(false);
  EXPECT_FALSE(tool.IsLocateCursorShown());
}

}  // namespace
