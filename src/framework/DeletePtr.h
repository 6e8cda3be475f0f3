// Owning pointers to records that are freed by their own delete function.
#pragma once

#include <memory>

template <auto Delete>
struct CallDelete {
  template <class T>
  void operator()(T* record) const {
    Delete(record);
  }
};

// A std::unique_ptr freeing with Delete: DeletePtr<CScript, DeleteScript>.
template <class T, auto Delete>
using DeletePtr = std::unique_ptr<T, CallDelete<Delete>>;
