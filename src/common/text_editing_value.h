#pragma once

#include <QString>

// The editing state of a text field as plain values: the text, the selection (collapsed when base
// equals extent, offsets in UTF-16 code units) and the composing range of an input method (-1 when
// none). The text-field widgets copy it to and from their control.
struct TextEditingValue {
    enum class Affinity {
        Upstream,
        Downstream,
    };

    QString text;
    int selectionBase = -1;
    int selectionExtent = -1;
    Affinity affinity = Affinity::Downstream;
    int composingStart = -1;
    int composingEnd = -1;

    // The text with the caret collapsed at `offset` and no composing range.
    static TextEditingValue withCaret(const QString& text, int offset, Affinity affinity = Affinity::Downstream)
    {
        TextEditingValue value;
        value.text = text;
        value.selectionBase = offset;
        value.selectionExtent = offset;
        value.affinity = affinity;
        return value;
    }

    bool operator==(const TextEditingValue&) const = default;
};
