#pragma once
#include "platform/report/Functions.h"

#include <QList>
#include <QVariant>
#include <map>

// The program's eight functions for the scripts and expressions of report models, attached to
// one report's function table: each data form keeps one on its report, the main window one on
// its own. They are added when the object is made and exactly those are removed when it is
// freed; a function of the same name that somebody else registered stays.
class TFuncFR3_QVR {
public:
    explicit TFuncFR3_QVR(report::FunctionTable &script);
    ~TFuncFR3_QVR();
    TFuncFR3_QVR(const TFuncFR3_QVR &) = delete;
    TFuncFR3_QVR &operator=(const TFuncFR3_QVR &) = delete;

    // The call handler every registered function shares: the called function's name in upper
    // case and its arguments by position. A name it doesn't know gives an empty variant.
    QVariant Despachar(const QString &nome, const QVariantList &argumentos) const;

    // What each function is registered with, in the order of registration.
    struct TFuncao {
        QString Nome, Declaracao, Categoria, Descricao;
        int Argumentos;
    };
    static const QList<TFuncao> &Funcoes();

private:
    report::FunctionTable &script_;
    // Entries of the table's own that ours replaced, given back when this object goes.
    std::map<QString, report::FunctionInfo> encobertas_;
};
