/*
 * Evaluates one-line expressions and expands bracketed text with the report engine.
 * DefinirVariavel puts values into the engine's global variables, which Calcular then reads, while
 * a count shared by the instances decides when a name leaves them. Both SubstituirVariaveis join
 * the lines, expand them and drop the last line end.
 */
#include "Repositorio/script/Compilador.h"

#include "platform/report/Expression.h"
#include "platform/report/Run.h"
#include "platform/report/TextTemplate.h"
#include "platform/report/Variables.h"

#include <QHash>

namespace {

bool &emCalculo()
{
    static bool flag = false;
    return flag;
}

// How many live instances define each global variable (upper-case name): the entry goes
// with the last of them, not with the first.
QHash<QString, int> &definidores()
{
    static QHash<QString, int> contagem;
    return contagem;
}

bool ehBrancoOuControle(QChar c) { return c.unicode() <= 32; }

QString SemBrancosNasPontas(const QString &texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && ehBrancoOuControle(texto[inicio]))
        ++inicio;
    while (fim > inicio && ehBrancoOuControle(texto[fim - 1]))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString SemCrLfFinal(QString texto)
{
    if (texto.endsWith(QLatin1String("\r\n")))
        texto.chop(2);
    return texto;
}

QString TextoDasLinhas(const QStringList &linhas)
{
    // Each line gets its own CR LF and SemCrLfFinal takes one off: "a" and "" become "a", CR LF,
    // CR LF, and end as "a", CR LF.
    QString texto;
    for (const QString &l : linhas)
        texto += l + QStringLiteral("\r\n");
    return texto;
}

}

bool EmCalculoDoCompilador() { return emCalculo(); }

TCompilador::TCompilador() = default;

TCompilador::~TCompilador()
{
    for (const QString &nome : nomes_) {
        auto it = definidores().find(nome.toUpper());
        if (it == definidores().end())
            continue;
        // Two instances defining "Taxa" count 2: the first to go leaves 1 and the variable stays,
        // the second removes it.
        if (--it.value() > 0)
            continue;
        definidores().erase(it);
        report::globalVariables().remove(nome);
    }
}

void TCompilador::DefinirVariavel(const QString &nome, const QVariant &valor)
{
    // An instance counts a name once, however often it sets it, since its destructor takes off
    // one.
    if (!nomes_.contains(nome, Qt::CaseInsensitive)) {
        nomes_ << nome;
        ++definidores()[nome.toUpper()];
    }
    report::globalVariables().setValue(nome, valor);
}

QVariant TCompilador::Calcular(const QString &expressao) const
{
    QString texto = SemBrancosNasPontas(expressao);
    if (texto.isEmpty())
        return {};
    if (texto.startsWith(u'[') && texto.size() > 1)
        texto.remove(0, 1);
    if (texto.endsWith(u']') && texto.size() > 1)
        texto.chop(1);
    // Puts back the earlier value, also when evaluate throws, so an inner Calcular doesn't clear
    // the mark of the outer one.
    struct Marca {
        bool antes = emCalculo();
        Marca() { emCalculo() = true; }
        ~Marca() { emCalculo() = antes; }
    } marca;
    // The base resolver reads the global variables and the program's function table.
    report::Resolver variaveis;
    return report::evaluate(texto, variaveis);
}

QString TCompilador::SubstituirVariaveis(report::Run &relatorio, const QStringList &linhas)
{
    return SemCrLfFinal(relatorio.expand(TextoDasLinhas(linhas)));
}

QString TCompilador::SubstituirVariaveis(report::Resolver &relatorio, const QStringList &linhas)
{
    return SemCrLfFinal(report::expandText(TextoDasLinhas(linhas), relatorio));
}
