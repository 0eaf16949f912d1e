#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// A control of a layer above the host with methods of its own that routines call: a key box's
// "BuscarRegistro", the item hooks of the document editors, the datasets of a report's data
// form. Arguments come as QVariants (a dataset as db::Dataset *, a control as QObject *), and so
// does the result; the host checks the signature and wraps the errors.
class TMetodosDoScript {
public:
    struct TMetodo {
        QString nome;
        QString assinatura;
        std::function<QVariant(const QVariantList &argumentos)> executar;
    };
    virtual QList<TMetodo> MetodosDoScript() = 0;

protected:
    ~TMetodosDoScript() = default;
};
