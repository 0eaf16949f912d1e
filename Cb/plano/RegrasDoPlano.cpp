/*
 * Checks codes against a mask, and refuses changes or deletions that would leave other rows of the
 * company database without what they name. A refusal is an `EErro` with the message for the user;
 * a check that returns normally has passed. The code checks cut a code into levels first and ask
 * the database for the parent only when the levels are complete. The deletion checks count the
 * rows that depend on the record, through one shared counting function, and stop at the first kind
 * found. Nothing here writes to the database.
 */
#include "Cb/plano/RegrasDoPlano.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <cmath>

namespace {

// Only the right side is cut, the counterpart of `rtrim` in the statements below: a code stored as
// "1101  " and one typed as "1101" compare equal. Blanks on the left stay, and callers that don't
// want them trim as well.
QString SemBrancosADireita(const QString &codigo)
{
    QString c = codigo;
    while (!c.isEmpty() && c.back().isSpace())
        c.chop(1);
    return c;
}

// The levels of a stored code by the widths of the mask; what passes the mask's last level is
// one more level.
QStringList NiveisDoCodigo(const QStringList &mascara, const QString &codigo)
{
    // With levels of widths 1, 1 and 2, "1101" gives "1", "1", "01". A short code simply ends
    // early: "110" gives "1", "1", "0", its last level narrower than the mask's, and "11" gives
    // two levels. "110155" gives a fourth level, "55". Nothing is refused here;
    // `ValidarCodigoNaMascara` judges the widths.
    QStringList niveis;
    qsizetype posicao = 0;
    for (const QString &nivel : mascara) {
        if (posicao >= codigo.size())
            break;
        niveis << codigo.mid(posicao, nivel.size());
        posicao += nivel.size();
    }
    if (posicao < codigo.size())
        niveis << codigo.mid(posicao);
    return niveis;
}

// The type held by `valor` decides how the parameter is bound, so the caller must build the
// variant from the right C++ type.
struct TParametro {
    QString nome;
    QVariant valor;
};

// Runs a counting statement on a read-only dataset of its own, so no dataset of a window is
// disturbed. Every name in `parametros` must appear in the statement.
int ContarNaConexao(db::Connection &conexao, const QString &sql, const std::vector<TParametro> &parametros)
{
    db::Dataset d(QStringLiteral("qryContagem"));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (const TParametro &p : parametros) {
        db::Param &param = d.paramByName(p.nome);
        param.setDirection(db::ParamDirection::Input);
        // An int goes as integer and a QDateTime as date and time; whatever else comes goes as
        // text. A bare QDate would therefore be bound as text, which is why the plan's date is
        // passed as `startOfDay()`.
        switch (p.valor.typeId()) {
        case QMetaType::Int: param.setType(db::FieldType::Integer); break;
        case QMetaType::QDateTime: param.setType(db::FieldType::DateTime); break;
        default: param.setType(db::FieldType::String); break;
        }
        param.setValue(p.valor);
    }
    d.open();
    // No row and a null first column both count as zero.
    const int n = d.isEmpty() || d.field(0).isNull() ? 0 : d.field(0).asInteger();
    d.close();
    return n;
}

QString Plural(int n, const char *um, const char *varios)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? um : varios));
}

}

// With widths 1, 1 and 2, "1101" has the parent "11", "11" has "1", and "1" has none. The last
// level is dropped whatever its width, so callers check the widths first when they need a real
// parent.
QString CodigoDoPai(const QStringList &niveisDaMascara, const QString &codigo)
{
    const QStringList niveis = NiveisDoCodigo(niveisDaMascara, SemBrancosADireita(codigo));
    if (niveis.size() < 2)
        return {};
    return QStringList(niveis.mid(0, niveis.size() - 1)).join(QString());
}

// The order matters: an empty code, then the levels, then the parent. `tipoDoPai` may query the
// database, and it is called at most once, with a parent whose levels are all at full width.
void ValidarCodigoNaMascara(const QStringList &niveisDaMascara, const QString &codigo,
                            const std::function<std::optional<QString>(const QString &pai)> &tipoDoPai, bool paiSintetico)
{
    const QString c = SemBrancosADireita(codigo).trimmed();
    if (c.isEmpty())
        throw EErro(QStringLiteral("A conta não foi preenchida"));
    const QStringList niveis = NiveisDoCodigo(niveisDaMascara, c);
    for (qsizetype i = 0; i < niveis.size(); ++i) {
        const QString nivel = niveis[i];
        // The index is tested before the mask is read at it, because a code longer than the mask
        // yields one level more than the mask has. With widths 1, 1 and 2, "110" fails at level 3,
        // since "0" has one character instead of two. A blank inside a level is refused even when
        // the width is right.
        if (i >= niveisDaMascara.size() || nivel.size() != niveisDaMascara[i].size() || nivel.contains(u' '))
            throw EErro(QStringLiteral("Nível %1 não foi preenchido corretamente").arg(i + 1));
    }
    const QString pai = CodigoDoPai(niveisDaMascara, c);
    // A first-level code has no parent to look for and is valid at this point.
    if (pai.isEmpty())
        return;
    const std::optional<QString> tipo = tipoDoPai(pai);
    if (!tipo)
        throw EErro(QStringLiteral("Conta de nível anterior não existe"));
    if (paiSintetico && tipo->trimmed().toUpper() != u"S")
        throw EErro(QStringLiteral("Conta de nível anterior deve ser sintética"));
}

// The levels are joined with dots before `ProximoCodigo` gets them, so that it can tell the last
// one apart: "1101" under widths 1, 1 and 2 goes as "1.1.01". With no sibling there is nothing to
// count from, and the result is empty.
QString ProximoCodigoDoNivel(const QStringList &niveisDaMascara, const QString &ultimoIrmao)
{
    const QString c = SemBrancosADireita(ultimoIrmao).trimmed();
    if (c.isEmpty())
        return {};
    return ProximoCodigo(NiveisDoCodigo(niveisDaMascara, c).join(u'.'), false);
}

// "1_1" becomes "1!_1%", so the underscore matches only itself. Trailing blanks are dropped first,
// or they would be required in the codes found. An empty prefix gives just "%", which matches
// every code.
QString PadraoDoPrefixo(const QString &prefixo)
{
    QString padrao;
    for (const QChar ch : SemBrancosADireita(prefixo)) {
        if (ch == u'%' || ch == u'_' || ch == u'[' || ch == u'!')
            padrao += u'!';
        padrao += ch;
    }
    return padrao + u'%';
}

// Binds both `:Codigo` and `:NUMPLC`, so each statement passed here must name the two.
int TRegrasDoPlano::Contar(const QString &sql, const QString &codigo) const
{
    return ContarNaConexao(conexao_, sql, {{QStringLiteral("Codigo"), SemBrancosADireita(codigo)}, {QStringLiteral("NUMPLC"), plano_}});
}

void TRegrasDoPlano::ValidarConta(const QStringList &niveisDaMascara, const QString &codigo) const
{
    // The parent's type is returned as stored, because `ValidarCodigoNaMascara` trims and
    // uppercases it before comparing. No row becomes an empty optional, which is reported as a
    // missing parent rather than one of the wrong type.
    ValidarCodigoNaMascara(niveisDaMascara, codigo,
                           [this](const QString &pai) -> std::optional<QString> {
                               db::Dataset d(QStringLiteral("qryBuscarConta"));
                               d.setConnection(&conexao_);
                               d.setLockType(db::LockType::ReadOnly);
                               d.setSql(QStringLiteral("select A01_TIPCTA from LCBA1 where rtrim(A01_CODCTA)=:Codigo and NUMPLC=:NUMPLC"));
                               d.paramByName(QStringLiteral("Codigo")).setType(db::FieldType::String);
                               d.paramByName(QStringLiteral("Codigo")).setValue(pai);
                               d.paramByName(QStringLiteral("NUMPLC")).setType(db::FieldType::Integer);
                               d.paramByName(QStringLiteral("NUMPLC")).setValue(plano_);
                               d.open();
                               if (d.isEmpty())
                                   return std::nullopt;
                               return d.field(0).asString();
                           },
                           true);
}

// The account itself is counted when it is already stored. If the plan has "11", "1101" and
// "1102", "11" gives 3 and "1101" gives 1, so for a stored account a result above 1 means
// sub-accounts.
int TRegrasDoPlano::ContarContasComPrefixo(const QString &codigo) const
{
    return ContarNaConexao(conexao_,
                           QStringLiteral("select count(*) from LCBA1 where A01_CODCTA like :Padrao escape '!' and NUMPLC=:NUMPLC"),
                           {{QStringLiteral("Padrao"), PadraoDoPrefixo(codigo.trimmed())}, {QStringLiteral("NUMPLC"), plano_}});
}

void TRegrasDoPlano::ValidarTipoAnalitico(const QString &codigo) const
{
    // A blank code is let through before counting, since its pattern would match every account of
    // the plan.
    if (!codigo.trimmed().isEmpty() && ContarContasComPrefixo(codigo) > 1)
        throw EErro(QStringLiteral("Conta não pode ser analítica"));
}

void TRegrasDoPlano::VerificarExclusaoDaConta(const QString &codigo) const
{
    if (ContarContasComPrefixo(codigo) >= 2)
        throw EErro(QStringLiteral("Conta não pode ser excluída porque é raiz de outras contas"));
    const int linhas = Contar(QStringLiteral("select count(*) from LCBA2 where rtrim(A02_CODCTA)=:Codigo and NUMPLC=:NUMPLC"), codigo);
    if (linhas > 0)
        throw EErro(QStringLiteral("Conta não pode ser excluída porque tem lançamentos contábeis (%1)")
                        .arg(Plural(linhas, "linha", "linhas")));
    // Four places can hold an opening balance: the account's own row and the three balance tables.
    // Their row counts are added, as one is enough to refuse. An amount in the account's row
    // counts only beyond 0.0000004 either way, so a rounding residue doesn't block the deletion.
    const int saldos =
        Contar(QStringLiteral("select count(*) from LCBA1 where rtrim(A01_CODCTA)=:Codigo and NUMPLC=:NUMPLC and "
                              "abs(isnull(A01_SDOINI,0))>0.0000004"),
               codigo) +
        Contar(QStringLiteral("select count(*) from SaldoContaCC where rtrim(Conta)=:Codigo and NUMPLC=:NUMPLC"), codigo) +
        Contar(QStringLiteral("select count(*) from SaldoCadastro where rtrim(Conta)=:Codigo and NUMPLC=:NUMPLC"), codigo) +
        Contar(QStringLiteral("select count(*) from SaldoSCP where rtrim(Conta)=:Codigo and NUMPLC=:NUMPLC"), codigo);
    if (saldos > 0)
        throw EErro(QStringLiteral("Conta não pode ser excluída porque tem saldos iniciais"));
}

void TRegrasDoPlano::ValidarCentroDeCusto(const QStringList &niveisDaMascara, const QString &codigo) const
{
    // Cost centres are looked up without a plan number. The "S" returned for an existing parent is
    // only a filler meaning "found": the final false makes the check ignore the type.
    ValidarCodigoNaMascara(niveisDaMascara, codigo,
                           [this](const QString &pai) -> std::optional<QString> {
                               if (ContarNaConexao(conexao_, QStringLiteral("select count(*) from LCBA9 where rtrim(CONTACC)=:Codigo"),
                                                   {{QStringLiteral("Codigo"), pai}}) == 0)
                                   return std::nullopt;
                               return QStringLiteral("S");
                           },
                           false);
}

const std::vector<TRegrasDoPlano::TUso> &TRegrasDoPlano::UsosDoCentroDeCusto()
{
    // Each entry gives a table, its column, and the words that complete the refusal message. The
    // names go into the SQL text as they stand, so one with spaces must carry its brackets. LOCAL
    // appears twice because two of its columns name a cost centre. A new table that refers to cost
    // centres must be added here, or deletion won't look at it.
    static const std::vector<TUso> usos = {
        {"LCBA2", "CONTACC", "nos lançamentos contábeis"},
        {"SaldoContaCC", "[Centro de custo]", "nos saldos iniciais das contas"},
        {"RatPorcentuais", "[Centro de Custos]", "nas tabelas de rateio"},
        {"RatCCCtb", "ContaCC", "no rateio das contas"},
        {"RatCCCat", "CONTACC", "no rateio das categorias"},
        {"DOCPAGCC", "CONTACC", "nos documentos a pagar"},
        {"DOCRECCC", "CONTACC", "nos documentos a receber"},
        {"PEDIDOCC", "CONTACC", "nos pedidos de compra"},
        {"PEDVENDACC", "CONTACC", "nos pedidos de venda"},
        {"LOCAL", "CONTACC", "nos locais"},
        {"LOCAL", "CentroCustoTrf", "nos locais"},
        {"BENS", "CONTACC", "nos bens"},
    };
    return usos;
}

void TRegrasDoPlano::VerificarExclusaoDoCentroDeCusto(const QString &codigo) const
{
    // The centre itself matches its own prefix, so two matches are needed to show a sub-centre.
    if (ContarNaConexao(conexao_, QStringLiteral("select count(*) from LCBA9 where CONTACC like :Padrao escape '!'"),
                        {{QStringLiteral("Padrao"), PadraoDoPrefixo(codigo.trimmed())}}) >= 2)
        throw EErro(QStringLiteral("Conta não pode ser excluída porque é raiz de outras contas"));
    for (const TUso &uso : UsosDoCentroDeCusto()) {
        // Table and column names can't be bound as parameters, so they come from the fixed list;
        // the code typed by the user is always bound. The loop ends at the first use found, and
        // the message names that one alone.
        const int n = ContarNaConexao(conexao_,
                                      QStringLiteral("select count(*) from %1 where rtrim(%2)=:Codigo")
                                          .arg(QString::fromLatin1(uso.tabela), QString::fromLatin1(uso.coluna)),
                                      {{QStringLiteral("Codigo"), SemBrancosADireita(codigo)}});
        if (n > 0)
            throw EErro(QStringLiteral("Centro de custo não pode ser excluído porque está sendo usado %1 (%2)")
                            .arg(QString::fromUtf8(uso.onde), Plural(n, "registro", "registros")));
    }
}

// The typed fields are checked before any query. The last checks apply only to a stored plan that
// already has accounts.
void ValidarCabecalhoDoPlano(db::Connection &conexao, const TCabecalhoDoPlano &plano)
{
    if (plano.numero <= 0)
        throw EErro(QStringLiteral("Informe o número do plano de contas"));
    if (!plano.data.isValid())
        throw EErro(QStringLiteral("Informe a data de vigência do plano de contas"));
    if (!plano.mascara.trimmed().isEmpty())
        ValidarMascara(ObterNiveis(plano.mascara.trimmed()), 0);
    // Asked only when the number changed; a stored plan saved under its own number would otherwise
    // find itself and be refused.
    if (plano.numero != plano.numeroOriginal &&
        ContarNaConexao(conexao, QStringLiteral("select count(*) from LCBA1Hdr where NUMPLC=:NUMPLC"),
                        {{QStringLiteral("NUMPLC"), plano.numero}}) > 0)
        throw EErro(QStringLiteral("Já existe um plano de contas com o número %1").arg(plano.numero));
    // `datediff` by day ignores the time stored with the date. The plan's own row is left out by
    // its original number; a new plan passes 0 there.
    if (ContarNaConexao(conexao,
                        QStringLiteral("select count(*) from LCBA1Hdr where datediff(day, Data, :Data)=0 and NUMPLC<>:Original"),
                        {{QStringLiteral("Data"), plano.data.startOfDay()}, {QStringLiteral("Original"), plano.numeroOriginal}}) > 0)
        throw EErro(QStringLiteral("Já existe um plano de contas com vigência em %1").arg(plano.data.toString(QStringLiteral("dd/MM/yyyy"))));
    if (plano.numeroOriginal <= 0)
        return;
    // The count uses the stored number, not the typed one, because that is the number the existing
    // accounts carry.
    const int contas = ContarNaConexao(conexao, QStringLiteral("select count(*) from LCBA1 where NUMPLC=:NUMPLC"),
                                       {{QStringLiteral("NUMPLC"), plano.numeroOriginal}});
    if (contas == 0)
        return;
    // The accounts keep their plan number and their codes are cut by the mask.
    if (plano.numero != plano.numeroOriginal)
        throw EErro(QStringLiteral("O número do plano não pode ser alterado porque o plano já tem contas"));
    if (plano.mascara.trimmed() != plano.mascaraOriginal.trimmed())
        throw EErro(QStringLiteral("A máscara do plano não pode ser alterada porque o plano já tem contas"));
}

void VerificarExclusaoDoPlano(db::Connection &conexao, int numero)
{
    if (ContarNaConexao(conexao, QStringLiteral("select count(*) from LCBA1 where NUMPLC=:NUMPLC"), {{QStringLiteral("NUMPLC"), numero}}) > 0)
        throw EErro(QStringLiteral("Plano de contas não pode ser excluído porque tem contas"));
    if (ContarNaConexao(conexao, QStringLiteral("select count(*) from LCBA2 where NUMPLC=:NUMPLC"), {{QStringLiteral("NUMPLC"), numero}}) > 0)
        throw EErro(QStringLiteral("Plano de contas não pode ser excluído porque tem lançamentos contábeis"));
}

// 10.00 by 33.33, 33.33 and 33.34 gives 3.33, 3.33 and 3.34. The last percentage is never read:
// 100 by 50 and 30 gives 50 and 50, so the caller must see that the percentages add up to 100. No
// percentages give no shares.
std::vector<double> RatearPorPorcentuais(double valor, const std::vector<double> &porcentuais)
{
    std::vector<double> partes;
    partes.reserve(porcentuais.size());
    double distribuido = 0;
    for (std::size_t i = 0; i < porcentuais.size(); ++i) {
        const double parte = i + 1 == porcentuais.size() ? Arredondar(valor - distribuido) : Arredondar(valor * porcentuais[i] / 100);
        // The running sum is rounded at each step, so binary residues don't build up and reach the
        // last share.
        distribuido = Arredondar(distribuido + parte);
        partes.push_back(parte);
    }
    return partes;
}
