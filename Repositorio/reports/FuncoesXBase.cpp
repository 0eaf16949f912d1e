/*
 * Adds the program's functions to the xBase expression engine and holds the text routines behind
 * them. Each registration has two halves: a bind step, which checks the argument types and fixes
 * the result's type and length while the expression is compiled, and a body, which computes the
 * value from the arguments and that signature. What the body needs from binding travels in the
 * signature's length and parameters, so the two halves must agree on their order.
 */
#include "Repositorio/reports/FuncoesXBase.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ValorPorExtenso.h"
#include "platform/xbase/Functions.h"
#include "platform/xbase/Table.h"

#include <cmath>

using xbase::Argument;
using xbase::ArgumentError;
using xbase::Signature;
using xbase::Type;
using xbase::Value;
using xbase::Workspace;

namespace {

// The amount in words is built in a buffer of 256 characters.
constexpr int kMaiorExtenso = 256;
constexpr int kMaiorNumero = 20;

constexpr const char16_t *kMeses[] = {u"janeiro", u"fevereiro", u"março",    u"abril",   u"maio",     u"junho",
                                      u"julho",   u"agosto",    u"setembro", u"outubro", u"novembro", u"dezembro"};

// Called from the bind steps, so a wrong type is refused before a value is computed.
void numero(const Argument &a)
{
    if (a.type != Type::Numeric)
        throw ArgumentError("o valor deve ser número");
}

// The length and the second value of EXTENSO and NUMERO, as STR bounds its own.
Signature TamanhoELinha(const std::vector<Argument> &a, int maior)
{
    numero(a[0]);
    int tamanho = 0, segundo = 0;
    // Both bounds are kept in the parameters as they were bound, while the signature's length is
    // capped by `maior`. EXTENSO's body works with the capped length, NUMERO's with the one in the
    // parameters.
    xbase::boundLengthAndDecimals(a, 1, tamanho, segundo);
    Signature s{Type::Character, std::min(tamanho, maior), 0, {}};
    s.parameters = {tamanho, segundo};
    return s;
}

using Corpo = std::function<Value(const std::vector<Value> &, const Signature &, const Workspace &)>;

void Adicionar(xbase::FunctionTable &t, const char *nome, int minimo, int maximo,
               std::function<Signature(const std::vector<Argument> &)> bind, Corpo corpo)
{
    t.add(xbase::Function{QString::fromLatin1(nome), minimo, maximo, std::move(bind), std::move(corpo)});
}

}

QString NumeroDoFTO(double valor, int tamanho, int decimais)
{
    if (tamanho <= 0)
        return QString();
    const QString asteriscos(tamanho, u'*');
    if (tamanho > kMaiorNumero)
        return asteriscos;
    // The engine's own padding is trimmed because the separators added below change the width; an
    // asterisk in its text is taken as a number that did not fit.
    const QString base = xbase::formatNumber(valor, tamanho, decimais).trimmed();
    if (base.contains(u'*'))
        return asteriscos;
    // The sign is set aside before grouping, otherwise -123 would come out as "-.123".
    const bool negativo = base.startsWith(u'-');
    const QString digitos = negativo ? base.mid(1) : base;
    const qsizetype ponto = digitos.indexOf(u'.');
    QString inteiro = ponto < 0 ? digitos : digitos.left(ponto);
    // Going from the right keeps the earlier positions valid: 1234567 gets a point at 4, then at
    // 1, giving 1.234.567.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    QString r = (negativo ? QStringLiteral("-") : QString()) + inteiro;
    if (ponto >= 0)
        r += u',' + digitos.mid(ponto + 1);
    // The points take room too, so the fit is tested again: 1234.5 with 2 decimals fits 7
    // characters as 1234.50, but 1.234,50 needs 8 and gives seven asterisks.
    return r.size() > tamanho ? asteriscos : r.rightJustified(tamanho, u' ');
}

QString NomeDoMesDoFTO(double numero)
{
    if (!std::isfinite(numero))
        return QString();
    // 257 gives 1, janeiro. fmod keeps the sign, so -255 needs the 256 added below to become 1 as
    // well.
    double resto = std::fmod(std::trunc(numero), 256.0);
    if (resto < 0)
        resto += 256.0;
    const int mes = int(resto);
    return mes >= 1 && mes <= 12 ? QString::fromUtf16(kMeses[mes - 1]) : QString();
}

QString TransformarDoFTO(const QString &texto, const QString &picture)
{
    QString r;
    // With "@R XX/XX" the text "1234" gives "12/34" and "123" gives "12/3 ". Only a capital X
    // takes a character.
    if (picture.startsWith(QLatin1String("@R "))) {
        qsizetype proximo = 0;
        for (const QChar c : picture.mid(3)) {
            if (r.size() >= 99)
                break;
            if (c == u'X')
                r += proximo < texto.size() ? texto[proximo++] : QChar(u' ');
            else
                r += c;
        }
    } else if (picture.startsWith(QLatin1String("@D"))) {
        // Padding to eight makes the three cuts below valid for short texts: "20240315" gives
        // "15/03/24", and "2024" gives "  /  /24".
        const QString data = texto.left(8).leftJustified(8, u' ');
        r = data.trimmed().isEmpty() ? QString(8, u' ') : data.mid(6, 2) + u'/' + data.mid(4, 2) + u'/' + data.mid(2, 2);
    }
    return r.left(30);
}

void RegistrarFuncoesXBase(xbase::FunctionTable &t, std::function<QDate()> dataDoServidor)
{
    // The fallback looks for the data module at the time of the call, so the functions can be
    // registered before it exists; with no module it yields an invalid date.
    if (!dataDoServidor)
        dataDoServidor = [] { return ModuloDados ? ModuloDados->ObterDataServidor() : QDate(); };

    Adicionar(t, "EXTENSO", 1, 3, [](const std::vector<Argument> &a) { return TamanhoELinha(a, kMaiorExtenso); },
              [](const std::vector<Value> &v, const Signature &s, const Workspace &) {
                  // The words say the amount rounded to centavos, as NUMERO prints it.
                  return Value::character(s.length > 0 ? ExtensoMoeda(v[0].number, s.length, s.parameters[1]) : QString());
              });
    Adicionar(t, "NUMERO", 1, 3,
              [](const std::vector<Argument> &a) {
                  // Above 20 the result is asterisks only; its length stays what was asked.
                  return TamanhoELinha(a, xbase::MaxResultLength);
              },
              [](const std::vector<Value> &v, const Signature &s, const Workspace &) {
                  // The text is built at the length asked for and then cut to the signature's
                  // length, which MaxResultLength may have lowered.
                  return Value::character(NumeroDoFTO(v[0].number, s.parameters[0], s.parameters[1]).left(s.length));
              });
    // The date source is captured by value because the table keeps the body after this
    // registration has returned.
    Adicionar(t, "DATA_SIS", 0, 0, [](const std::vector<Argument> &) { return Signature{Type::Character, 9, 0, {}}; },
              [dataDoServidor](const std::vector<Value> &, const Signature &, const Workspace &) {
                  return Value::character(xbase::dateToStorage(dataDoServidor()));
              });
    Adicionar(t, "NMES", 1, 1,
              [](const std::vector<Argument> &a) {
                  numero(a[0]);
                  return Signature{Type::Character, 9, 0, {}};
              },
              [](const std::vector<Value> &v, const Signature &, const Workspace &) {
                  return Value::character(NomeDoMesDoFTO(v[0].number));
              });
    Adicionar(t, "TRANSFOR", 2, 3,
              [](const std::vector<Argument> &a) {
                  if (a[0].type != Type::Character && a[0].type != Type::Date)
                      throw ArgumentError("o texto deve ser texto ou data");
                  if (a[1].type != Type::Character)
                      throw ArgumentError("a máscara deve ser texto");
                  if (a.size() > 2 && (!a[2].constant || a[2].type != Type::Numeric))
                      throw ArgumentError("o terceiro argumento só pode ser um número escrito na expressão");
                  return Signature{Type::Character, 31, 0, {}};
              },
              [](const std::vector<Value> &v, const Signature &, const Workspace &) {
                  const QString texto = v[0].type == Type::Date ? xbase::dateToStorage(v[0].date) : v[0].text;
                  return Value::character(TransformarDoFTO(texto, v[1].text));
              });
    // CEIL and FLOOR share this binding: the result keeps the argument's length and has no
    // decimals.
    const auto inteiro = [](const std::vector<Argument> &a) {
        numero(a[0]);
        return Signature{Type::Numeric, a[0].length, 0, {}};
    };
    Adicionar(t, "CEIL", 1, 1, inteiro, [](const std::vector<Value> &v, const Signature &, const Workspace &) {
        // Adding 0.0 turns a negative zero into a plain one: the ceiling of -0.5 is -0.0, which
        // could otherwise show a sign.
        return Value::numeric(std::ceil(v[0].number) + 0.0);
    });
    Adicionar(t, "FLOOR", 1, 1, inteiro, [](const std::vector<Value> &v, const Signature &, const Workspace &) {
        return Value::numeric(std::floor(v[0].number) + 0.0);
    });
}

// No date source is passed, so DATA_SIS asks the data module.
void RegistrarFuncoesXBase()
{
    RegistrarFuncoesXBase(xbase::globalFunctions());
}
