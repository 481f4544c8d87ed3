/*
 * Sends one recording to the receiver as a series of POSTs, driven by a coroutine. StartUpload
 * resets the state and starts UploadLevel, which gets an id through BeginUpload, then reads the
 * file piece by piece and awaits SendChunk for one piece at a time. The two helpers hand results
 * back in members (uploadId_, chunkOk_, chunkError_) and share request_, so only one request may
 * be open at once. Cancel and OnDestroy act on that same request_.
 */
#include "online/ReplayUploader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/OnlineSettings.h"
#include "platform/log/Log.h"
#include "platform/services/HttpPost.h"

namespace cw {

ReplayUploader::ReplayUploader() = default;
// Defined here, where HttpPost is a complete type: the header only forward-declares it, and
// unique_ptr cannot delete an incomplete type.
ReplayUploader::~ReplayUploader() = default;

std::string ReplayUploader::ReceiverUrl() { return OnlineSettings::ReplayServer() + kReceiverPath; }

bool ReplayUploader::StartUpload(const ReplayData& replay) {
  // Two uploads would share progress; the dialog keeps its control disabled meanwhile too.
  if (isUploading) {
    Log::Warn("ReplayUploader: an upload is already running");
    return false;
  }
  isUploading = true;
  uploadFailed = false;
  uploadError.clear();
  cancelled_ = false;
  progress = 0;
  StartRoutine(UploadLevel(replay));
  return true;
}

// The flag stops further tries and the request's own cancel cuts the wait short. isUploading stays
// true until UploadLevel has noticed and called Finish.
void ReplayUploader::Cancel() {
  if (!isUploading) return;
  cancelled_ = true;
  if (request_) request_->Cancel();
}

void ReplayUploader::OnDestroy() {
  if (request_) request_->Cancel();
  // Emptying request_ also releases a waiting helper: its wait condition accepts a null request_,
  // and the helper then returns before reading an answer from it.
  request_.reset();  // joins the request's thread, which ends within a moment of the cancel
  isUploading = false;
}

void ReplayUploader::Finish(const std::string& error) {
  uploadFailed = !error.empty();
  uploadError = error;
  if (uploadFailed) Log::Warn("ReplayUploader: upload failed: %s", error.c_str());
  // Set on failure too; on success it also covers the rounding left by adding up the steps.
  progress = 1;
  isUploading = false;
}

Routine ReplayUploader::UploadLevel(ReplayData replay) {
  Log::Debug("UploadLevel");
  progress = 0;
  std::error_code ec;
  const auto size = std::filesystem::file_size(replay.fileNameSrc, ec);
  std::ifstream file(replay.fileNameSrc, std::ios::binary);
  if (chunkSize <= 0) {
    Finish("no chunk size");
    co_return;
  }
  if (replay.fileNameSrc.empty() || ec || !file) {
    Finish("the recording is missing");
    co_return;
  }
  const int64_t L = int64_t(size);
  // Rounds up: with the default chunkSize, 2500000 bytes divide to 2, and 2 x 1048576 = 2097152 is
  // less than the size, so N becomes 3.
  int32_t N = int32_t(L / chunkSize);
  if (int64_t(chunkSize) * N < L) N += 1;
  Log::Info("File size = %lld", static_cast<long long>(L));
  Log::Info("ChunkCount = %d", N);
  co_await NextFrame{};

  FileChunk chunk;
  chunk.fileName = replay.fileNameDes;
  chunk.description = replay.description;
  chunk.tags = replay.tags;
  if (const std::string& src = replay.fileNameSrc; src.size() >= 5 && src.compare(src.size() - 5, 5, ".webm") == 0)
    chunk.contentType = "video/webm";
  chunk.chunkcount = N;
  chunk.filesize = int32_t(uint32_t(uint64_t(L)));
  // An empty file has N = 0: there is no division, no id is asked for, and the first read below
  // ends the upload as a success with nothing sent.
  const float step = N > 0 ? 1.0f / float(N) : 1.0f;
  Log::Debug("progressStep = %g", step);
  // The receiver names the upload: chunks sent again after a lost answer, or two uploads under
  // one replay name, can then never be taken for another upload's.
  if (N > 0) {
    bool begun = false;
    for (int attempt = 0; attempt <= retries && !begun && !cancelled_; ++attempt) {
      co_await BeginUpload();
      begun = !uploadId_.empty();
    }
    if (cancelled_) {
      Finish("cancelled");
      co_return;
    }
    if (!begun) {
      Finish("no upload id: " + chunkError_);
      co_return;
    }
    chunk.uploadId = uploadId_;
  }
  // One read buffer and one chunk at a time: the file is never held whole.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::max(chunkSize, 1)));
  // Runs until a read gives no bytes rather than counting to N: 2500000 bytes arrive as 1048576,
  // 1048576 and 402848, then 0.
  for (int32_t i = 0;; ++i) {
    Log::Debug("progress = %g", progress);
    file.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(buffer.size()));
    const size_t got = size_t(file.gcount());
    if (got == 0) {
      // Reaching the end sets eof and fail but not bad, so bad() tells a read error from a
      // finished file.
      if (file.bad()) {
        Finish("the recording cannot be read");
        co_return;
      }
      Finish("");
      co_return;
    }
    // Retries reuse this copy without another read. Its length is what was read, so a short last
    // piece carries nothing left over in the buffer.
    chunk.bytes = std::make_shared<const std::vector<uint8_t>>(buffer.begin(), buffer.begin() + std::ptrdiff_t(got));
    chunk.curChunk = i;
    chunk.isLast = i == N - 1;
    bool sent = false;
    for (int attempt = 0; attempt <= retries && !sent && !cancelled_; ++attempt) {
      co_await SendChunk(chunk);
      sent = chunkOk_;
    }
    chunk.bytes.reset();
    if (cancelled_) {
      Finish("cancelled");
      co_return;
    }
    if (!sent) {
      Finish("chunk " + std::to_string(i + 1) + " of " + std::to_string(N) + ": " + chunkError_);
      co_return;
    }
    Log::Debug("%d:%zu", i, got);
    progress += step;
  }
}

Routine ReplayUploader::BeginUpload() {
  // Cleared first, so a failed try leaves an empty id and not one from an earlier upload.
  uploadId_.clear();
  request_ = std::make_unique<HttpPost>();
  request_->AddText("action", "replay begin");
  request_->Send(ReceiverUrl());
  // A named wait: GCC 12 destroys a temporary in a co_await twice.
  Until until1{[this] { return !request_ || request_->done(); }};
  co_await std::move(until1);
  if (!request_) co_return;
  chunkError_ = request_->error();
  if (request_->ok()) {
    // "id " and 32 hex digits.
    const std::string& body = request_->body();
    // Takes at most 32 characters after the prefix, so a trailing line break does no harm; a
    // shorter id or an upper-case digit is refused.
    const std::string id = body.rfind("id ", 0) == 0 ? body.substr(3, 32) : std::string();
    if (id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) uploadId_ = id;
    else chunkError_ = "the server gave no upload id";
  }
  if (uploadId_.empty()) {
    Log::Warn("error");
    Log::Warn("%s", chunkError_.c_str());
  }
  request_.reset();
}

Routine ReplayUploader::SendChunk(FileChunk chunkData) {
  request_ = std::make_unique<HttpPost>();
  HttpPost& post = *request_;
  post.AddText("action", "replay upload");
  if (!chunkData.uploadId.empty()) post.AddText("uploadid", chunkData.uploadId);
  if (chunkData.isLast) {
    post.AddText("tags", chunkData.tags);
    post.AddText("description", chunkData.description);
    post.AddText("chunknumber", std::to_string(chunkData.curChunk));
    post.AddText("lastframe", "true");
    post.AddText("filename", chunkData.fileName);
    post.AddText("filesize", std::to_string(chunkData.filesize));
    post.AddText("chunkcount", std::to_string(chunkData.chunkcount));
  }
  post.AddText("file", "file");
  post.AddFile("file", chunkData.bytes, chunkData.fileName + "_" + std::to_string(chunkData.curChunk), chunkData.contentType);
  post.Send(ReceiverUrl());
  // A named wait: GCC 12 destroys a temporary in a co_await twice.
  Until until1{[this] { return !request_ || request_->done(); }};
  co_await std::move(until1);
  if (!request_) co_return;
  chunkOk_ = request_->ok();
  chunkError_ = request_->error();
  if (chunkOk_) {
    Log::Debug("SendChunk - OK");
  } else {
    Log::Warn("error");
    Log::Warn("%s", chunkError_.c_str());
  }
  request_.reset();
}

}  // namespace cw
