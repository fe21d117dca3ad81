#pragma once

// How a request carries a figure the user typed: as a number (a JSON number or a protobuf field,
// which gives back only what a double, or for a whole number a signed 64-bit count, holds
// unchanged) or as text, as it reads. The logic of each screen says it for the figures its
// requests send; the fields take only figures that the request can carry as they read.
enum class FigureCarriage {
    Number,
    Text,
};
