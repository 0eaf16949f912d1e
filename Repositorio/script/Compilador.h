#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {
class Resolver;
class Run;
}

// True only while TCompilador::Calcular evaluates.
bool EmCalculoDoCompilador();

// The evaluator of the one-line expressions users keep in configuration fields, on the report
// engine's expression syntax and functions (the program's report functions included once
// registered). Its variables are the engine's global variables, so they are seen by every
// evaluator and report alive; a name lives until the last instance that defined it is gone.
class TCompilador {
public:
    TCompilador();
    ~TCompilador();
    TCompilador(const TCompilador &) = delete;
    TCompilador &operator=(const TCompilador &) = delete;

    void DefinirVariavel(const QString &nome, const QVariant &valor);
    // Blanks only give an empty QVariant; one "[" and one "]" around the text are dropped.
    // Raises report::ExpressionError.
    QVariant Calcular(const QString &expressao) const;
    // The lines (joined with CR LF) with every bracketed expression replaced by its value as
    // the report prints it, without the final CR LF.
    static QString SubstituirVariaveis(report::Run &relatorio, const QStringList &linhas);
    static QString SubstituirVariaveis(report::Resolver &relatorio, const QStringList &linhas);

    const QStringList &Variaveis() const { return nomes_; }

private:
    QStringList nomes_;
};
