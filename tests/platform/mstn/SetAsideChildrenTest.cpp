// The children of a drawing's cells are set aside in an unnamed file of the temporary folder
// ($TMPDIR) while the drawing is open. When that file cannot be written, the drawing opens all the
// same with every child in memory; when it cannot be read back, what needs the children is refused
// with the reason, and nothing is lost: every file stays as it was and the children stay set aside.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/DgnSvgRenderer.h"
#include "DgnPlatform/ElementHandle.h"
#include "Mstn/ISessionMgr.h"
#include "SampleDrawing.h"
#include "standin/MstnDriver.h"
#include "standin/Transcript.h"
#include "support/FileText.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

std::string Narrow(WString const& text) {
  return std::string(text.begin(), text.end());
}

class SetAsideChildrenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (char const* earlier = std::getenv("TMPDIR")) m_earlierTmpdir = earlier;
    std::filesystem::create_directories(m_temporary);
    setenv("TMPDIR", m_temporary.c_str(), 1);
    std::unique_ptr<DgnFile> sample = MakeSampleDrawing(SimHome() / "picture.png");
    m_text = DgnFileJson::ToText(*sample);
    WString error;
    ASSERT_EQ(DgnFileJson::Save(*sample, m_design, error), SUCCESS);
    m_saved = FileText(m_design);
  }
  void TearDown() override {
    if (m_earlierTmpdir)
      setenv("TMPDIR", m_earlierTmpdir->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

  // The descriptors open on files of the temporary folder.
  std::vector<int> TemporaryDescriptors() const {
    std::vector<int> found;
    for (auto const& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code unreadable;
      std::string target = std::filesystem::read_symlink(entry.path(), unreadable).string();
      if (!unreadable && target.starts_with(m_temporary.string() + "/"))
        found.push_back(std::stoi(entry.path().filename().string()));
    }
    return found;
  }

  // The descriptor's reads fail from now on: one open for writing only takes its place. Gives a
  // copy of the descriptor as it was.
  static int BreakReads(int descriptor) {
    int kept = dup(descriptor);
    int writeOnly = open("/dev/null", O_WRONLY | O_CLOEXEC);
    EXPECT_GE(dup2(writeOnly, descriptor), 0);
    close(writeOnly);
    return kept;
  }

  static MSElementDescrCP Cell(DgnFile const& file) {
    return file.GetDefaultModel()->GetElements()[0]->GetElementDescrCP();
  }

  std::filesystem::path m_temporary = SimHome() / "temporary";
  std::filesystem::path m_design = SimHome() / "drawing.dgn.json";
  std::optional<std::string> m_earlierTmpdir;
  std::string m_text;
  std::string m_saved;
};

// Opens the drawing while no file may grow past one byte, as on a full disk; 0 when it opened with
// every child, else which check failed.
int OpenUnderFullDisk(std::filesystem::path const& design, std::string const& text) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit earlier{};
  getrlimit(RLIMIT_FSIZE, &earlier);
  rlimit full{1, earlier.rlim_max};
  if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 2;
  WString error;
  std::unique_ptr<DgnFile> file = DgnFileJson::Load(design, error);
  setrlimit(RLIMIT_FSIZE, &earlier);
  if (!file) return 3;
  MSElementDescrCP cell = file->GetDefaultModel()->GetElements()[0]->GetElementDescrCP();
  if (cell->children.Stored() != nullptr) return 4;  // kept in memory, not in a store that failed
  if (cell->children.size() != 12) return 5;
  if (DgnFileJson::ToText(*file) != text) return 6;
  std::filesystem::path again = design.parent_path() / "again.dgn.json";
  if (DgnFileJson::Save(*file, again, error) != SUCCESS ||
      DgnFileJson::ToText(*DgnFileJson::Load(again, error)) != text)
    return 7;
  std::string svg;
  if (DgnSvgRenderer::RenderModel(*file, *file->GetDefaultModel(), svg, error) != SUCCESS) return 8;
  return svg.find("<text") != std::string::npos ? 0 : 9;
}

TEST_F(SetAsideChildrenTest, ADrawingOpensWholeWhenItsChildrenCannotBeSetAside) {
  pid_t child = fork();
  if (child == 0) _exit(OpenUnderFullDisk(m_design, m_text));
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "check " << WEXITSTATUS(status) << " of OpenUnderFullDisk failed";

  // With no temporary folder at all, the same.
  setenv("TMPDIR", (SimHome() / "missing").c_str(), 1);
  WString error;
  std::unique_ptr<DgnFile> file = DgnFileJson::Load(m_design, error);
  ASSERT_NE(file, nullptr) << Narrow(error);
  EXPECT_EQ(Cell(*file)->children.size(), 12u);
  EXPECT_EQ(DgnFileJson::ToText(*file), m_text);
}

TEST_F(SetAsideChildrenTest, ChildrenThatCannotBeReadBackAreRefusedAndKept) {
  WString error;
  std::unique_ptr<DgnFile> file = DgnFileJson::Load(m_design, error);
  ASSERT_NE(file, nullptr) << Narrow(error);
  ASSERT_NE(Cell(*file)->children.Stored(), nullptr);

  // The store is the one file of the temporary folder open, and has no name there.
  std::vector<int> store = TemporaryDescriptors();
  ASSERT_EQ(store.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(m_temporary));
  int kept = BreakReads(store[0]);
  std::string reason = "cannot read back the elements of models[0].elements[0]: ";

  // A dump, a save and a picture are refused, naming the reason; every file stays as it was.
  EXPECT_THROW(
      {
        try {
          DgnFileJson::ToText(*file);
        } catch (ChildrenNotReadBack const& failure) {
          EXPECT_EQ(std::string(failure.what()).substr(0, reason.size()), reason);
          throw;
        }
      },
      ChildrenNotReadBack);
  EXPECT_EQ(DgnFileJson::Save(*file, m_design, error), ERROR);
  EXPECT_NE(Narrow(error).find(reason), std::string::npos) << Narrow(error);
  EXPECT_EQ(FileText(m_design), m_saved);
  std::filesystem::path picture = SimHome() / "drawing.svg";
  std::ofstream(picture) << "earlier";
  EXPECT_EQ(DgnSvgRenderer::RenderToFile(*file, picture, error), ERROR);
  EXPECT_NE(Narrow(error).find(reason), std::string::npos) << Narrow(error);
  EXPECT_EQ(FileText(picture), "earlier");

  // A handle's copy of the cell is refused as MicroStation refuses a call, without an exception.
  EditElementHandle copy(file->GetDefaultModel()->GetElements()[0]);
  EXPECT_EQ(copy.GetElementDescrP(), nullptr);
  EXPECT_EQ(file->GetDefaultModel()->AddElement(*Cell(*file)), nullptr);

  // Nothing was lost: once the store reads again, every child is there.
  EXPECT_NE(Cell(*file)->children.Stored(), nullptr);
  ASSERT_GE(dup2(kept, store[0]), 0);
  close(kept);
  EXPECT_EQ(Cell(*file)->children.size(), 12u);
  EXPECT_EQ(DgnFileJson::ToText(*file), m_text);
}

// A data point on a table whose children cannot be read back picks nothing, and the user is told.
TEST_F(SetAsideChildrenTest, APickOfATableThatCannotBeReadBackIsRefused) {
  Bentley::MstnPlatform::ISessionMgr::ResetSession();
  standin::TranscriptClear();
  std::wstring error;
  ASSERT_TRUE(standin::mstn::OpenDesignFile(m_design, error)) << std::string(error.begin(), error.end());
  std::vector<int> store = TemporaryDescriptors();
  ASSERT_EQ(store.size(), 1u);
  int kept = BreakReads(store[0]);
  ElementId cell = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP()->GetElements()[0]->GetElementId();
  EXPECT_FALSE(standin::mstn::PickElement(cell));
  bool told = false;
  for (std::wstring const& line : standin::TranscriptLines())
    told = told || line.find(L"cannot read back the elements of models[0].elements[0]") != std::wstring::npos;
  EXPECT_TRUE(told);
  dup2(kept, store[0]);
  close(kept);
  Bentley::MstnPlatform::ISessionMgr::ResetSession();
}

// The store goes with the design file: a cell kept longer cannot read its children back, and says so.
TEST_F(SetAsideChildrenTest, ChildrenOfAClosedDesignFileAreNotReadBack) {
  WString error;
  std::unique_ptr<DgnFile> file = DgnFileJson::Load(m_design, error);
  ASSERT_NE(file, nullptr) << Narrow(error);
  MSElementDescr cell(std::move(*file->GetDefaultModel()->GetElements()[0]->GetElementDescrP()));
  file.reset();
  EXPECT_TRUE(TemporaryDescriptors().empty());
  EXPECT_THROW(cell.children.size(), ChildrenNotReadBack);
}

}  // namespace
}  // namespace tessarine::test
