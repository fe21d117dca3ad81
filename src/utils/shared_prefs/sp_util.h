#pragma once

// The colour-theme preference "topicColor", answered at once without waiting.
class SPUtil final {
public:
    static SPUtil& instance();
    // The stored theme value; 0 when none.
    int get() const;
    void setInt(int value);

private:
    SPUtil() = default;
};
