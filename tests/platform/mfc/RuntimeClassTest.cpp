/*
 * Checks the runtime class records made by the serial and dyncreate macros: class names, the chain
 * of bases that IsKindOf walks, the schema that marks a class serializable, and creating an object
 * from its class record. It also checks that a caught library exception reports its own class.
 */
#include <afx.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class CSample : public CObject {
  DECLARE_SERIAL(CSample)

 public:
  LONG m_value = 7;
};

class CDerivedSample : public CSample {
  DECLARE_DYNCREATE(CDerivedSample)
};

}  // namespace

// Schema 1 is read back through m_wSchema. The dyncreate record of CDerivedSample carries no such
// schema, so it is not serializable, although its base is.
IMPLEMENT_SERIAL(CSample, CObject, 1)
IMPLEMENT_DYNCREATE(CDerivedSample, CSample)

namespace {

TEST(RuntimeClassTest, ClassesKnowTheirNamesBasesAndSchemas) {
  CDerivedSample derived;
  EXPECT_STREQ(derived.GetRuntimeClass()->m_lpszClassName, "CDerivedSample");
  EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CSample)));
  EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(derived.IsKindOf(RUNTIME_CLASS(CException)));
  EXPECT_FALSE(derived.IsSerializable());

  CSample sample;
  EXPECT_TRUE(sample.IsSerializable());
  EXPECT_EQ(sample.GetRuntimeClass()->m_wSchema, 1u);
  EXPECT_FALSE(sample.IsKindOf(RUNTIME_CLASS(CDerivedSample)));

  // CreateObject builds a new CSample through its default constructor and hands ownership to the
  // caller. CException's record cannot create an object and gives null.
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CSample)->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSample)));
  EXPECT_EQ(RUNTIME_CLASS(CException)->CreateObject(), nullptr);
}

TEST(RuntimeClassTest, CaughtExceptionsTellTheirKind) {
  try {
    AfxThrowArchiveException(CArchiveException::badIndex);
  } catch (CException* e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
    EXPECT_FALSE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
    // The caught exception was allocated by the library, and Delete frees it.
    e->Delete();
  }
}

}  // namespace
