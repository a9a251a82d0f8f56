#pragma once

// How a results tree tells the page that shows it that its marking changed. UI thread only.
class ICallBack {
 public:
  virtual ~ICallBack() = default;
  // The marks of a tree changed: the page brings its selection summary up to date and repaints.
  virtual void OnSelectionChanged() = 0;
};
