#pragma once

// A message box shown by the program's side of a bench (an error, "No hay registros") says the
// window or the gateway did not do the work timed: a failure of the bench, unless the bench
// expects that box (a question its own work asks).

#include "bench/failures.h"
#include "platform/ui/msgbox.h"

#include <functional>
#include <optional>

namespace bench {

// The answer to a box the bench expects; none for any other.
using ExpectedBox = std::function<std::optional<ui::Answer>(const ui::Box&)>;

inline void failOnBoxes(ExpectedBox expected = {})
{
    ui::setAnswerer([expected](const ui::Box& box) {
        if (expected)
            if (const std::optional<ui::Answer> answer = expected(box))
                return *answer;
        fail("the program showed a box: " + box.text.toStdString());
        return ui::defaultAnswer(box.style);
    });
}

} // namespace bench
