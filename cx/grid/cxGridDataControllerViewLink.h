// What a view asks of its grid data controller without knowing its kind.
#pragma once

#include <vector>

class TComponent;

class IcxGridDataControllerViewLink {
 public:
  // The components outside the view's owner the controller depends on (a data module holding its
  // data source), each once; the view shows them while designing.
  virtual void GetFakeComponentLinks(std::vector<TComponent*>& AList) = 0;

 protected:
  ~IcxGridDataControllerViewLink() = default;
};
