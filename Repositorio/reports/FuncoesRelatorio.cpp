/*
 * Fills a report engine's function table with the functions that scripts and expressions call, and
 * holds the two conversions they share. Arguments come as variants: amounts go through toNumber,
 * and sizes, orders and flags through InteiroDoRelatorio, before a small lambda hands them to the
 * program's own routines. The bodies index their argument list without checking its size, so the
 * count given at registration has to cover the highest index a body uses.
 */
#include "Repositorio/reports/FuncoesRelatorio.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/ValorPorExtenso.h"
#include "Repositorio/reports/DigitoDoBanco.h"
#include "platform/report/Expression.h"
#include "platform/report/Functions.h"

#include <QLocale>
#include <cmath>

QString NumeroDoRelatorio(double valor, int tamanho, int decimais)
{
    const bool semEspacos = tamanho == -1;
    // Only -1 asks for the full 18 digits; 0 and other negative sizes become 1, which keeps the
    // exponent form's precisao - 1 from going below zero.
    const int precisao = semEspacos ? 18 : std::clamp(tamanho, 1, 18);
    decimais = std::clamp(decimais, 0, 18);
    // The workstation's separators, as the other number routines of the program use them.
    const QLocale local;
    const double absoluto = std::fabs(valor);
    // 999 has a logarithm just under 3 and counts 3 digits, 1000 counts 4. Values below 1, zero
    // included, count as one digit without reaching log10.
    const int digitosInteiros = absoluto >= 1 ? int(std::floor(std::log10(absoluto))) + 1 : 1;
    QString texto;
    if (digitosInteiros > precisao) {
        texto = local.toString(valor, 'E', precisao - 1);
    } else {
        // Rounding happens twice: first to significant digits through text, then to decimals. With
        // tamanho 5 and 2 decimals, 1234.56 becomes 1234.6 and prints with decimals 60, not 56.
        const double arredondado = QString::number(valor, 'g', precisao).toDouble();
        texto = local.toString(arredondado, 'f', decimais);
    }
    return semEspacos ? texto.trimmed() : texto;
}

int InteiroDoRelatorio(const QVariant &v)
{
    const double n = report::toNumber(v);
    // NaN and infinities give 0. The clamp works on the double, before the cast.
    return std::isfinite(n) ? int(std::clamp(std::trunc(n), -2147483648.0, 2147483647.0)) : 0;
}

void RegistrarFuncoesDeRelatorio(report::FunctionTable &tabela)
{
    using report::FunctionInfo;
    using report::toNumber;
    const QString financeira = QStringLiteral("Financeira");
    // The categories of the models' own library, so a function is filed alike on every road.
    const QString outro = QStringLiteral("Outro");
    auto add = [&](const char *nome, int args, const QString &categoria, const char *descricao, FunctionInfo::Body corpo) {
        tabela.add(FunctionInfo{QString::fromUtf8(nome), args, args, std::move(corpo), categoria,
                                QString::fromUtf8(descricao), {}});
    };
    add("NUMERO", 3, financeira,
        "NUMERO(<Valor>,<Tamanho>,<Decimais>)/Formata um número conforme tamanho e decimais, caso tamanho seja -1 o "
        "retorno será sem espaços à esquerda",
        [](const QVariantList &a) { return QVariant(NumeroDoRelatorio(toNumber(a[0]), InteiroDoRelatorio(a[1]), InteiroDoRelatorio(a[2]))); });
    add("EXTENSO", 3, financeira,
        "EXTENSO(<Valor>,<Tamanho>,<Ordem>)/Converte valor para extenso quebrando em várias linhas",
        [](const QVariantList &a) { return QVariant(ExtensoMoeda(toNumber(a[0]), InteiroDoRelatorio(a[1]), InteiroDoRelatorio(a[2]))); });
    add("EXTENSOBASE", 3, financeira,
        "EXTENSOBASE(<Valor>,<Tamanho>,<Ordem>)/Converte valor para extenso quebrando em várias linhas",
        [](const QVariantList &a) { return QVariant(ExtensoNumero(toNumber(a[0]), InteiroDoRelatorio(a[1]), InteiroDoRelatorio(a[2]))); });
    add("CONTABIL", 2, financeira,
        "CONTABIL(<Valor>,<Natureza>)/Converte valor para série de caracteres mostrando o valor absoluto acrescido de "
        "DB se positivo ou CR se negativo, se for informada a natureza aparece um asterisco caso haja divergência",
        [](const QVariantList &a) { return QVariant(FormatarSaldoContabil(toNumber(a[0]), a[1].toString())); });
    add("TRUNCAR", 2, financeira, "TRUNCAR(<Valor>,<Decimais>)/Trunca valor com a quantidade de decimais solicitadas",
        [](const QVariantList &a) { return QVariant(TruncarCasas(toNumber(a[0]), InteiroDoRelatorio(a[1]))); });
    // The flag is cut to an integer first, so 0.5 counts as 0 and rounds.
    add("MoedaRound", 2, financeira,
        "MoedaRound(<Valor>,<Truncar>)/Arredonda um número para 2 decimais com 0 no segundo parâmetro, com 1 trunca",
        [](const QVariantList &a) { return QVariant(Arredondar(toNumber(a[0]), InteiroDoRelatorio(a[1]) != 0)); });
    add("CalcularDigitoDoBanco", 2, financeira,
        "CalcularDigitoDoBanco(<Banco>,<Numero>)/Calcula o dígito conforme o banco o primeiro parâmetro é o número do "
        "banco e o segundo uma string com o número para cálculo",
        [](const QVariantList &a) { return QVariant(DigitoDoBanco(InteiroDoRelatorio(a[0]), a[1].toString())); });
    // The data module is looked up when the function runs, so registration may come before the
    // module exists; without one the name is empty.
    add("ObterOperador", 0, outro, "ObterOperador()/Retorna o nome do operador corrente", [](const QVariantList &) {
        return QVariant(ModuloDados ? ModuloDados->ObterNomeOperador() : QString());
    });
}

void RegistrarFuncoesDeRelatorio()
{
    RegistrarFuncoesDeRelatorio(report::globalFunctions());
}
