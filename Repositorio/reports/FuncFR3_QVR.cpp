/*
 * Publishes a fixed list of formatting and rounding functions to a report's function table and
 * answers the calls made to them. Each entry's name and argument count are read from its
 * declaration text, and its body carries the owning object with the upper-case name that the
 * dispatcher matches. The constructor sets aside the report's own entries that it covers; the
 * destructor puts them back where the table still holds this object's. Entries keep a bare pointer
 * to their owner, so none may be called after it is gone.
 */
#include "Repositorio/reports/FuncFR3_QVR.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/ValorPorExtenso.h"
#include "Repositorio/reports/DigitoDoBanco.h"
#include "Repositorio/reports/FuncoesRelatorio.h"
#include "platform/report/Expression.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The body of every function this object registers; it also tells our entries from anybody
// else's when the object goes.
struct TChamada {
    const TFuncFR3_QVR *dono;
    QString nome; // upper case
    QVariant operator()(const QVariantList &argumentos) const { return dono->Despachar(nome, argumentos); }
};

// The declaration must start with "function " and carry both parentheses, even with no parameters,
// because the name and count are cut out by position.
TFuncFR3_QVR::TFuncao funcao(const char *declaracao, const char *categoria, const char *descricao)
{
    const QString d = QString::fromUtf8(declaracao);
    // "function Nome(A: T; B: T): T": the name and the number of arguments come from it.
    const qsizetype abre = d.indexOf(u'('), fecha = d.indexOf(u')');
    // The prefix "function " is 9 characters long: for Numero the parenthesis is at 15, so mid(9,
    // 6) gives "Numero".
    const QString nome = d.mid(9, abre - 9);
    const QString lista = d.mid(abre + 1, fecha - abre - 1).trimmed();
    // Semicolons separate the parameters, so Numero's two make 3 arguments. A group such as "A, B:
    // T" would count as one.
    const int argumentos = lista.isEmpty() ? 0 : int(lista.count(u';')) + 1;
    return {nome, d, QString::fromUtf8(categoria), QString::fromUtf8(descricao), argumentos};
}

// An argument absent from the list reads as zero, or as empty text in texto, instead of indexing
// past the end.
double real(const QVariantList &a, int i) { return i < a.size() ? report::toNumber(a[i]) : 0; }
int inteiro(const QVariantList &a, int i) { return i < a.size() ? InteiroDoRelatorio(a[i]) : 0; }
QString texto(const QVariantList &a, int i) { return i < a.size() ? a[i].toString() : QString(); }

const TFuncFR3_QVR *donoDe(const report::FunctionInfo &f)
{
    // target gives null unless the body holds exactly a TChamada, so entries made elsewhere have
    // no owner.
    const TChamada *c = f.body.target<TChamada>();
    return c ? c->dono : nullptr;
}

// The libraries alive, so an entry of another library that one covered is given back only
// while that library still answers it.
std::set<const TFuncFR3_QVR *> &vivas()
{
    static std::set<const TFuncFR3_QVR *> v;
    return v;
}

}

const QList<TFuncFR3_QVR::TFuncao> &TFuncFR3_QVR::Funcoes()
{
    static const QList<TFuncao> funcoes{
        funcao("function Numero(Valor: Extended; Tamanho: Integer; Decimais: Integer): String", "Financeira",
               "Formata um número conforme tamanho e decimais, caso tamanho seja -1 o retorno será sem espaços à "
               "esquerda"),
        funcao("function ExtensoBase(Valor: Extended; Tamanho: Integer; Ordem: Integer): String", "Financeira",
               "Converte valor para extenso quebrando em várias linhas"),
        funcao("function Extenso(Valor: Extended; Tamanho: Integer; Ordem: Integer): String", "Financeira",
               "Converte valor para extenso quebrando em várias linhas"),
        funcao("function Contabil(Valor: Extended; Natureza: String): String", "Financeira",
               "Converte valor para série de caracteres mostrando o valor absoluto acrescido de DB se positivo ou CR "
               "se negativo, se for informada a natureza aparece um asterisco caso haja divergência"),
        funcao("function Truncar(Valor: Extended; Decimais: Integer): Extended", "Financeira",
               "Trunca valor com a quantidade de decimais solicitadas"),
        funcao("function MoedaRound(Valor: Extended; Truncar: Integer): Extended", "Financeira",
               "Arredonda um número para 2 decimais com 0 no segundo parâmetro, com 1 trunca"),
        funcao("function CalcularDigitoDoBanco(Banco: Integer; Numero: String): String", "Financeira",
               "Calcula o dígito conforme o banco o primeiro parâmetro é o número do banco e o segundo uma string com o "
               "número para cálculo"),
        funcao("function ObterOperador(): String", "Outro", "Retorna o nome do operador corrente"),
    };
    return funcoes;
}

TFuncFR3_QVR::TFuncFR3_QVR(report::FunctionTable &script) : script_(script)
{
    vivas().insert(this);
    // The program's global table behind the report's own, as every report has it.
    script_.setFallback(&report::globalFunctions());
    for (const TFuncao &f : Funcoes()) {
        // An entry of the report's own (not the global one it falls back to) is kept for later.
        const report::FunctionInfo *antes = script_.find(f.Nome);
        if (antes && antes != report::globalFunctions().find(f.Nome))
            encobertas_.emplace(f.Nome.toUpper(), *antes);
        script_.add(report::FunctionInfo{f.Nome, f.Argumentos, f.Argumentos, TChamada{this, f.Nome.toUpper()},
                                         f.Categoria, f.Descricao, f.Declaracao});
    }
}

TFuncFR3_QVR::~TFuncFR3_QVR()
{
    // From here on, a library that covered this one's entries will not put them back, since their
    // bodies would point to a destroyed object.
    vivas().erase(this);
    for (const TFuncao &f : Funcoes()) {
        const report::FunctionInfo *atual = script_.find(f.Nome);
        // After a removal, find may still answer from the global table; the owner test keeps that
        // entry from being taken for ours.
        if (!atual || donoDe(*atual) != this)
            continue; // replaced or removed by somebody else since
        script_.remove(f.Nome);
        auto it = encobertas_.find(f.Nome.toUpper());
        if (it != encobertas_.end() && (!donoDe(it->second) || vivas().count(donoDe(it->second))))
            script_.add(it->second);
    }
}

// The comparisons are case-sensitive, so nome must arrive in upper case, as the constructor stores
// it.
QVariant TFuncFR3_QVR::Despachar(const QString &nome, const QVariantList &a) const
{
    if (nome == u"NUMERO")
        return NumeroDoRelatorio(real(a, 0), inteiro(a, 1), inteiro(a, 2));
    if (nome == u"CONTABIL")
        return FormatarSaldoContabil(real(a, 0), texto(a, 1));
    if (nome == u"EXTENSO")
        return ExtensoMoeda(real(a, 0), inteiro(a, 1), inteiro(a, 2));
    // Despite the identical descriptions, this one goes through ExtensoNumero and Extenso through
    // ExtensoMoeda.
    if (nome == u"EXTENSOBASE")
        return ExtensoNumero(real(a, 0), inteiro(a, 1), inteiro(a, 2));
    if (nome == u"TRUNCAR")
        return TruncarCasas(real(a, 0), inteiro(a, 1));
    // Any non-zero second argument counts as true here, not only the 1 that the description names.
    if (nome == u"MOEDAROUND")
        return Arredondar(real(a, 0), inteiro(a, 1) != 0);
    if (nome == u"CALCULARDIGITODOBANCO")
        return DigitoDoBanco(inteiro(a, 0), texto(a, 1));
    if (nome == u"OBTEROPERADOR")
        return ModuloDados ? ModuloDados->ObterNomeOperador() : QString();
    // A function added to Funcoes without a branch above is still registered, but its calls end
    // here with an invalid QVariant.
    return {};
}
