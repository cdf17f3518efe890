// CAtScopeEnd runs its function when the scope it was made in ends, however
// it ends: the draws that open the render system's state log close it so.
#pragma once

namespace qrncore {

template <class TClose>
class CAtScopeEnd {
public:
    explicit CAtScopeEnd(TClose close) : close_(close) {}
    ~CAtScopeEnd() { close_(); }
    CAtScopeEnd(const CAtScopeEnd&) = delete;
    CAtScopeEnd& operator=(const CAtScopeEnd&) = delete;

private:
    TClose close_;
};

}  // namespace qrncore
