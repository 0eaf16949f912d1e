// Posting rules and the account-line builders that resolve them.
#include "Cb/motor/Motor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/script/Compilador.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Error.h"

#include <QRegularExpression>
#include <cmath>
#include <functional>

namespace ctb {

namespace {

// Every statement LerTexto runs goes through this connection. It returns a reference and so has no
// empty value to give; without the data module it throws before any SQL is prepared.
db::Connection &EmpresaDasRegras()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    return ModuloDados->Empresa;
}

// Softer than EmpresaDasRegras: a missing module or an unknown column gives empty text, which
// LancarContaDaCategoria reads as the parameter not being "S".
QString ParametroDasRegras(const char *coluna)
{
    if (!ModuloDados)
        return {};
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    // The dataset is opened on first need and left open, so later calls read the row already
    // loaded instead of querying again.
    if (!p.isActive())
        p.open();
    const db::Field *f = p.findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

// The first column of the first row of a statement with one text parameter; empty without a row.
QString LerTexto(const QString &sql, const QVariant &valor)
{
    db::Dataset d(QStringLiteral("qryRegra"));
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&EmpresaDasRegras());
    d.setSql(sql);
    // The key is bound as a QVariant, so the integer number of a customer and the text code of a
    // category share this one reader.
    d.paramByName(QStringLiteral("Chave")).setValue(valor);
    d.open();
    // isEmpty is tested first, so field(0) is read only when there is a row. A null column and a
    // missing row look the same to callers, who take both as no rule.
    return d.isEmpty() || d.field(0).isNull() ? QString() : d.field(0).asString();
}

// A table or column the caller names goes into the statement as a name, never as text to run.
QString Identificador(const QString &nome)
{
    // Names cannot be bound as parameters, hence this check. "LCBA9" passes; an empty name, a
    // leading digit, a blank, a dot or an accented letter throws.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valido.match(nome).hasMatch())
        throw EErro(QStringLiteral("Nome de tabela ou coluna inválido na regra de contabilização: ") + nome);
    return nome;
}

// Adds only the bracket that is missing: "[a" becomes "[a]", and "[a]" comes back unchanged.
QString Entre(const QString &texto)
{
    QString t = texto;
    if (!t.startsWith(u'['))
        t.prepend(u'[');
    if (!t.endsWith(u']'))
        t.append(u']');
    return t;
}

QString ErroDaExpressao(const QString &expressao)
{
    return QStringLiteral("Expressão \"") + expressao + QStringLiteral("\" não é válida");
}

// Evaluates and reports a failure or a value that is not text to the entry's errors.
QString AvaliarTexto(TCompilador &compilador, const QString &expressao, const QString &original)
{
    try {
        const QVariant v = compilador.Calcular(expressao);
        // A result of another type, such as a number, is recorded as an error, yet its text is
        // still returned, so the posting goes on with that account.
        if (v.typeId() != QMetaType::QString) {
            TErrosDoLancamento::Registrar(ErroDaExpressao(original));
            return v.toString();
        }
        return v.toString();
    } catch (const report::Error &e) {
        // After either handler control falls through to the end, so one failure leaves two
        // entries: its own message, then the expression as the user wrote it.
        TErrosDoLancamento::Registrar(e.message());
    } catch (const EErro &e) {
        TErrosDoLancamento::Registrar(e.Mensagem());
    }
    TErrosDoLancamento::Registrar(ErroDaExpressao(original));
    return {};
}

QString Campo(db::Dataset &d, const char *coluna)
{
    return d.fieldByName(QString::fromLatin1(coluna)).asString();
}

// An absent column and a null both read as 0, which the callers below treat as "no Obra" because
// they store only values above 0.
int InteiroDe(db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.findField(QString::fromLatin1(coluna));
    return f && !f->isNull() ? f->value().toInt() : 0;
}

// Adds to the current line when it has the same account and side and `juntar` accepts it;
// otherwise appends a line with `novo` filling what a new line alone takes. `ambos` writes what
// both take; the line is then posted.
void JuntarOuAcrescentar(db::Dataset &linhas, bool podeJuntar, const QString &conta, const QString &lado, double valor,
                         const std::function<bool()> &juntar, const std::function<void()> &novo, const std::function<void()> &ambos)
{
    // A line still being edited is saved first, so that the comparison and the append below start
    // from a posted row.
    if (linhas.isEditing())
        linhas.post();
    // Only the current line is compared; a matching line elsewhere in the set is not searched for.
    // `juntar` comes last, so it reads fields only when the cursor is on a row.
    if (podeJuntar && !linhas.isEmpty() && !linhas.eof() && Campo(linhas, "A02_CODCTA") == conta && Campo(linhas, "A02_D_C") == lado
        && juntar()) {
        linhas.edit();
        // With 100 on the line and a new value of 50 the line becomes 150; `novo` does not run, so
        // the first history text stays.
        linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(linhas.fieldByName(QStringLiteral("A02_VALOR")).asFloat() + valor);
    } else {
        linhas.append();
        linhas.fieldByName(QStringLiteral("A02_CODCTA")).setValue(conta);
        linhas.fieldByName(QStringLiteral("A02_D_C")).setValue(lado);
        linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(valor);
        novo();
    }
    // Must run before the post, while the line is still open for changes in either branch.
    ambos();
    linhas.post();
}

QString RegraDoCadastro(bool fornecedor, int cadastro)
{
    return LerTexto(fornecedor ? QStringLiteral("select CODCTA from FORNEC where FORNECEDOR=:Chave")
                               : QStringLiteral("select CODCTA from CLIENTE where CLIENTE=:Chave"),
                    cadastro)
        .trimmed();
}

void AdicionarLinha(TCompilador *compilador, const QString &historico, db::Dataset &linhas, double valor, const QString &contaPadrao,
                    const QString &regra, const QString &cc, bool credito, int obra, bool podeJuntar)
{
    QString conta = contaPadrao;
    // A rule from the register replaces contaPadrao altogether. If the rule resolves to empty
    // text, the default is not tried again.
    if (!regra.trimmed().isEmpty())
        conta = TContabilizacao::ResolverConta(regra.trimmed(), cc, QStringLiteral("LCBA9"), QStringLiteral("CONTACC"),
                                               QStringLiteral("CentroCusto"));
    const QString lado = credito ? QStringLiteral("C") : QStringLiteral("D");
    JuntarOuAcrescentar(
        linhas, podeJuntar, conta, lado, valor, [&] { return obra < 1 || InteiroDe(linhas, "Obra") == obra; },
        [&] {
            // Evaluated only for a new line, so a merged value adds no history text of its own.
            // With obra below 1, the value may join a line of whatever Obra.
            linhas.fieldByName(QStringLiteral("A02_HISTOR")).setValue(TContabilizacao::AvaliarHistorico(compilador, historico));
            if (obra > 0)
                linhas.fieldByName(QStringLiteral("Obra")).setValue(obra);
        },
        [&] { linhas.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Cadastro")); });
}

}

int TContabilizacao::ClassificarRegra(const QString &regra)
{
    // The trimmed length can index the untrimmed text only because the first character must be
    // "[", which rules out leading blanks. "[x]  " gives 2, " [x]" gives 0, and "[a?b]" gives 2
    // because brackets are tested before "?".
    const QString aparada = regra.trimmed();
    // Blanks after the closing bracket are allowed, before the opening one they are not.
    if (!regra.isEmpty() && regra.at(0) == u'[' && regra.at(aparada.size() - 1) == u']')
        return 2;
    if (regra.contains(u'?'))
        return 1;
    return 0;
}

QString TContabilizacao::ResolverConta(const QString &regra, const QString &chave, const QString &tabela, const QString &colunaChave,
                                       const QString &variavel)
{
    const int forma = ClassificarRegra(regra);
    // A fixed account is returned exactly as received, before any table is read.
    if (forma == 0)
        return regra;
    QString resultado = regra.trimmed();
    if (resultado.isEmpty())
        return {};
    const QString codigo = LerTexto(QStringLiteral("select CODCONT from %1 where %2=:Chave").arg(Identificador(tabela), Identificador(colunaChave)),
                                    chave)
                               .trimmed();
    if (forma == 1) {
        qsizetype i = resultado.indexOf(u'?');
        for (qsizetype j = 0; i < resultado.size() && resultado.at(i) == u'?' && j < codigo.size(); ++i, ++j)
            resultado[i] = codigo.at(j);
        return resultado;
    }
    // A new compiler for each call keeps one line's key and code out of the next expression; the
    // compiler the builders receive serves history texts only.
    TCompilador compilador;
    compilador.DefinirVariavel(variavel, chave.trimmed());
    compilador.DefinirVariavel(QString::fromUtf8("Código"), codigo);
    return AvaliarTexto(compilador, Entre(resultado), regra);
}

int TContabilizacao::ObterNumeroCadastro(db::Dataset &documento)
{
    const bool receber = EhDocumentoAReceber(documento);
    // A number of zero or less counts as not set, so it stops the posting here instead of
    // searching the register with a useless key.
    const int numero = documento.fieldByName(receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")).value().toInt();
    if (numero <= 0)
        throw EErro(QStringLiteral("Número do ") + (receber ? QStringLiteral("cliente") : QStringLiteral("fornecedor"))
                    + QStringLiteral(" não foi definido"));
    return numero;
}

void TContabilizacao::AdicionarLinhaLancamento(TCompilador *compilador, const QString &historico, db::Dataset &linhas, double valor,
                                               const QString &contaPadrao, const QString &regraDoCadastro, const QString &cc, bool credito,
                                               int obra)
{
    AdicionarLinha(compilador, historico, linhas, valor, contaPadrao, regraDoCadastro, cc, credito, obra, true);
}

void TContabilizacao::LancarContaDoCadastro(TCompilador *compilador, const QString &historico, db::Dataset &linhas, double valor,
                                            bool fornecedor, int cadastro, const QString &cc, bool credito)
{
    const QString regra = RegraDoCadastro(fornecedor, cadastro);
    // A line of its own: never merged with a line posted before this call.
    AdicionarLinha(compilador, historico, linhas, valor, ContaIndefinida(), regra, cc, credito, 0, false);
}

namespace {

// A rule's account split over cost-centre rows; consecutive parts on one account merge.
void LancarRegraPorCC(TCompilador *compilador, const QString &historico, db::Dataset &linhasCC, db::Dataset &linhas, double valor,
                      double total, const QString &regra, bool credito)
{
    // This placeholder stays as the account when the rule is empty, so the line is still posted
    // with its value.
    const QString marcador = TContabilizacao::ContaIndefinida();
    // Scales each row so the parts add up to valor, which needs a total other than zero. Supposing
    // two-decimal rounding, valor 100 over three rows of 100 (total 300) gives three parts of
    // 33.33 and leaves 0.01 in resto.
    const double fator = valor / total;
    double resto = valor;
    bool primeira = true;
    for (linhasCC.first(); !linhasCC.eof(); linhasCC.next()) {
        const double parte = Arredondar(linhasCC.fieldByName(QStringLiteral("VALOR")).asFloat() * fator);
        // The first part may not merge, so it cannot be added to a line that was there before this
        // call; later parts may join the line before them.
        AdicionarLinha(compilador, historico, linhas, parte, marcador, regra, Campo(linhasCC, "CONTACC"), credito,
                       TContabilizacao::ObterObra(&linhasCC, nullptr), !primeira);
        primeira = false;
        resto -= parte;
    }
    TContabilizacao::LancarDiferencaNaUltimaLinha(resto, linhas);
}

}

void TContabilizacao::LancarContaDoCadastroPorCC(TCompilador *compilador, const QString &historico, db::Dataset &linhasCC,
                                                 db::Dataset &linhas, double valor, double total, bool fornecedor, int cadastro,
                                                 bool credito)
{
    // The rule is read once here, then resolved again for each row, since its account can depend
    // on that row's CONTACC.
    LancarRegraPorCC(compilador, historico, linhasCC, linhas, valor, total, RegraDoCadastro(fornecedor, cadastro), credito);
}

void TContabilizacao::LancarAdiantamentoPorCC(TCompilador *compilador, const QString &historico, db::Dataset &linhasCC,
                                              db::Dataset &linhas, double valor, double total, int fornecedor, bool credito)
{
    const QString regra =
        LerTexto(QStringLiteral("select CODCTAAdiantamento from FORNEC where FORNECEDOR=:Chave"), fornecedor).trimmed();
    LancarRegraPorCC(compilador, historico, linhasCC, linhas, valor, total, regra, credito);
}


void TContabilizacao::LancarContaDaCategoria(TCompilador *compilador, const QString &historico, db::Dataset &linhas, double valor,
                                             const QString &categoria, const QString &cc, bool credito, const QString &tipo, int obra,
                                             int cadastro)
{
    const QString regra = LerTexto(QStringLiteral("select CODCTA from EVENTO where CONTAEV=:Chave"), categoria).trimmed();
    QString conta = ContaIndefinida();
    if (!regra.isEmpty())
        conta = ResolverConta(regra, cc, QStringLiteral("LCBA9"), QStringLiteral("CONTACC"), QStringLiteral("CentroCusto"));
    // Only "S" turns cost centres on. When off, CONTACC is neither compared nor written, so values
    // of different centres can share a line.
    const bool comCC = ParametroDasRegras("UsarCentroDeCustoNaCtb").trimmed() == u"S";
    JuntarOuAcrescentar(
        linhas, true, conta, credito ? QStringLiteral("C") : QStringLiteral("D"), valor,
        [&] { return (!comCC || Campo(linhas, "CONTACC") == cc) && (obra <= 0 || InteiroDe(linhas, "Obra") == obra); },
        [&] {
            linhas.fieldByName(QStringLiteral("A02_HISTOR")).setValue(AvaliarHistorico(compilador, historico));
            if (comCC)
                linhas.fieldByName(QStringLiteral("CONTACC")).setValue(cc.isEmpty() ? QVariant() : QVariant(cc));
            if (obra > 0)
                linhas.fieldByName(QStringLiteral("Obra")).setValue(obra);
        },
        [&] {
            // Written on merged lines too, so a line takes the kind of the last value added to it;
            // NUMCAD does the same unless cadastro is 0 or less.
            linhas.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
            if (cadastro > 0)
                linhas.fieldByName(QStringLiteral("NUMCAD")).setValue(cadastro);
        });
}

void TContabilizacao::LancarValorPorCC(TCompilador *compilador, const QString &historico, const QString &categoria, db::Dataset &linhasCC,
                                       db::Dataset &linhas, double valor, double total, bool credito, const QString &tipo, int cadastro)
{
    const double fator = valor / total;
    double resto = valor;
    for (linhasCC.first(); !linhasCC.eof(); linhasCC.next()) {
        const double parte = Arredondar(linhasCC.fieldByName(QStringLiteral("VALOR")).asFloat() * fator);
        // Unlike LancarRegraPorCC, even the first part may join the line that was current before
        // the call, as LancarContaDaCategoria permits merging throughout.
        LancarContaDaCategoria(compilador, historico, linhas, parte, categoria, Campo(linhasCC, "CONTACC"), credito, tipo,
                               ObterObra(&linhasCC, nullptr), cadastro);
        resto -= parte;
    }
    LancarDiferencaNaUltimaLinha(resto, linhas);
}

}
