/*
 * Reads, appends and deletes string linkages on an element descriptor, either by absolute position
 * or by position among the linkages with one key.
 */
#include "Mstn/MdlApi/mslinkge.fdf"

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

// Position in the element's list of the index-th linkage with that key, or -1.
int FindNamed(MSElementDescrCP descr, UInt16 key, int index) {
  if (!descr || index < 0) return -1;
  int seen = 0;
  for (size_t i = 0; i < descr->stringLinkages.size(); ++i)
    if (descr->stringLinkages[i].key == key && seen++ == index) return static_cast<int>(i);
  return -1;
}

}  // namespace

StatusInt mdlLinkage_extractStringLinkageByIndex(UInt16* key, WStringR text, int index,
                                                 ElementHandleCR element) {
  MSElementDescrCP descr = element.GetElementDescrCP();
  // This index counts every linkage regardless of key.
  if (!descr || index < 0 || static_cast<size_t>(index) >= descr->stringLinkages.size()) return ERROR;
  if (key) *key = descr->stringLinkages[index].key;
  text = descr->stringLinkages[index].text;
  return SUCCESS;
}

StatusInt mdlLinkage_extractNamedStringLinkageByIndex(WStringR text, UInt16 key, int index,
                                                      ElementHandleCR element) {
  MSElementDescrCP descr = element.GetElementDescrCP();
  int at = FindNamed(descr, key, index);
  if (at < 0) return ERROR;
  text = descr->stringLinkages[at].text;
  return SUCCESS;
}

StatusInt mdlLinkage_appendStringLinkage(EditElementHandleR element, UInt16 key, WCharCP text) {
  MSElementDescrP descr = element.GetElementDescrP();
  if (!descr || !text) return ERROR;
  // Appending puts the linkage last, so it becomes the highest index for its key.
  descr->stringLinkages.push_back(StringLinkage{key, text});
  return SUCCESS;
}

StatusInt mdlLinkage_deleteStringLinkage(EditElementHandleR element, UInt16 key, int index) {
  MSElementDescrP descr = element.GetElementDescrP();
  int at = FindNamed(descr, key, index);
  if (at < 0) return ERROR;
  // Later linkages with the same key move down one index.
  descr->stringLinkages.erase(descr->stringLinkages.begin() + at);
  return SUCCESS;
}
