#pragma once
// Sends a recorded video to the replay server in chunks, one POST after another; only the last
// chunk carries the replay's name, description, tags and sizes. The receiver gives the upload an
// id first, which every chunk carries, so a chunk sent again is known as the same chunk. Only a
// 2xx answer is a sent chunk; a chunk that still fails after its retries stops the upload,
// which then ends as failed with the reason.
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "online/FileChunk.h"
#include "online/ReplayData.h"
#include "platform/engine/Routine.h"

namespace cw {

class HttpPost;

class ReplayUploader : public Singleton<ReplayUploader> {
 public:
  static inline const std::string kReceiverPath = "/Games/Cogwork/Server/ReplayUploader/ReplayReceiver.php";
  int chunkSize = 1048576;
  /// 0 at the start of an upload, 1 when it has ended (whether it worked or not).
  float progress = 0;
  /// Further tries of a failed chunk before the upload gives up.
  int retries = 2;
  bool isUploading = false;
  /// After an upload has ended: whether it failed, and one line on why.
  bool uploadFailed = false;
  std::string uploadError;

  /// Starts an upload unless one runs (then it is refused and false).
  bool StartUpload(const ReplayData& replay);
  Routine UploadLevel(ReplayData replay);
  Routine SendChunk(FileChunk chunkData);
  /// Asks the receiver for an upload id (empty in uploadId_ when it gave none).
  Routine BeginUpload();
  /// Ends a running upload as failed ("cancelled") as soon as its request notices.
  void Cancel();
  /// The address chunks are posted to.
  static std::string ReceiverUrl();

  ReplayUploader();
  ~ReplayUploader() override;
  void OnDestroy() override;

 private:
  void Finish(const std::string& error);
  std::unique_ptr<HttpPost> request_;
  bool chunkOk_ = false;
  bool cancelled_ = false;
  std::string chunkError_;
  std::string uploadId_;
};

}  // namespace cw
