/*
 * Names the party behind an address and keeps two records by party: how many attempts it has left,
 * and how much time it has lately used. Both fade by arithmetic on the `now` passed in, without a
 * timer. Nothing here locks, so threads that share a table must take turns.
 */
#include "server/allowance.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vandrell {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr Seconds kHalfLife{10};
constexpr std::size_t kMaxShares = 10000;
/// Seconds.
constexpr double kForgotten = 0.001;

}  // namespace

std::string CallerOf(const std::string& address) {
    in6_addr bytes{};
    if (inet_pton(AF_INET6, address.c_str(), &bytes) != 1) return address;
    char text[INET6_ADDRSTRLEN] = "";
    // An IPv4 caller seen through an IPv6 socket is that IPv4 address.
    if (IN6_IS_ADDR_V4MAPPED(&bytes)) {
        // A mapped address holds its IPv4 part in the last four of its 16 bytes.
        inet_ntop(AF_INET, &bytes.s6_addr[12], text, sizeof text);
        return text;
    }
    std::fill(std::begin(bytes.s6_addr) + 8, std::end(bytes.s6_addr), 0);
    inet_ntop(AF_INET6, &bytes, text, sizeof text);
    return std::string(text) + "/64";
}

AllowanceTable::Spent AllowanceTable::Spend(const std::string& party, Time now) {
    Spent spent{};
    auto entry = entries_.find(party);
    if (entry == entries_.end()) {
        if (entries_.size() >= capacity_) {
            const auto stalest = entries_.find(byAttempt_.front());
            // Copied out before the erase destroys it. A party whose debt has run out loses
            // nothing by being forgotten, so it is not reported.
            if (!stalest->second.allowance.IsWhole(rate_, now)) spent.forgotten = stalest->first;
            entries_.erase(stalest);
            byAttempt_.pop_front();
        }
        byAttempt_.push_back(party);
        entry = entries_.emplace(party, Entry{.place = std::prev(byAttempt_.end())}).first;
    } else {
        // Refused attempts count as recent too. Splicing moves the node itself, so the stored
        // iterator stays valid.
        byAttempt_.splice(byAttempt_.end(), byAttempt_, entry->second.place);
    }
    spent.allowed = entry->second.allowance.Spend(rate_, now);
    return spent;
}

double TimeShares::Of(const std::string& party, Time now) const {
    const auto share = shares_.find(party);
    if (share == shares_.end()) return 0;
    // For example, 8 s noted 20 s ago is two half-lives old and counts as 2 s.
    return share->second.seconds * std::exp2(-Seconds(now - share->second.at) / kHalfLife);
}

void TimeShares::Add(const std::string& party, std::chrono::duration<double> taken, Time now) {
    if (shares_.size() >= kMaxShares && !shares_.contains(party)) {
        std::erase_if(shares_, [&](const auto& each) { return Of(each.first, now) < kForgotten; });
    }
    shares_[party] = {Of(party, now) + taken.count(), now};
}

}  // namespace vandrell
