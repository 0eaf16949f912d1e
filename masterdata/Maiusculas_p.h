#pragma once
#include <QValidator>

namespace masterdata {

// Upper-cases what is typed, as the codes of some lookups are kept.
class TValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

}
