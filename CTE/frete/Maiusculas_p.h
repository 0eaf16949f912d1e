#pragma once
#include <QValidator>

namespace frete {

// Upper-cases what is typed: codes and plates are kept in capitals.
class TMaiusculasDoFrete : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

}
