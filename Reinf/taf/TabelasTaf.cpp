/*
 * Turns a document's stored columns into the codes its export records carry, expands an item into
 * its tax lines, and writes the SQL that finds what the register records must list. The code
 * functions keep no state; those that depend on the document's kind go through TextoDoTipo, which
 * can throw. LinhasDeImpostoTaf walks the fixed list of ImpostosTaf, testing a row's condition
 * before its filler runs. SelecoesDoRegistroTaf picks a record's selects and UniaoDasSelecoesTaf
 * joins the text that ConsultaDaSelecaoTaf writes for each.
 */
#include "Reinf/taf/TabelasTaf.h"

#include "Repositorio/core/Numeros.h"
#include "Sf/editor/TiposDeDocumento.h"

#include <QStringList>

#include <stdexcept>
#include <vector>

namespace reinf::taf {

namespace {

// Blanks around a are ignored, b is taken as written. A null text differs from any non-empty b, so
// an unset flag is neither "S" nor "N".
bool Igual(const QString &a, const char *b)
{
    return a.trimmed().compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// The first value there is: a missing one (null) passes to the next, a stored blank stops the
// chain and gives a blank, which the item check lists.
QString Primeiro(std::initializer_list<QString> valores)
{
    // Null and empty differ here: {null, "", "74"} gives "", not "74". To have a step skipped, a
    // caller must pass QString(), not an empty literal.
    for (const QString &v : valores)
        if (!v.isNull())
            return v.trimmed();
    return {};
}

double N(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// A stored value times the quantity; null stays null.
QVariant Vezes(const QVariant &v, double qtde)
{
    return v.isNull() ? QVariant() : QVariant(v.toDouble() * qtde);
}

QVariant Taxa(double parte, double todo)
{
    return ArredondarCasas(parte / todo * 100.0, 2);
}

}

// Finds the kind by number and side, then insists that the table's stored text is the one
// expected, letter case apart. A number that stands for another kind thus ends in logic_error
// instead of a comparison with the wrong name.
QString TextoDoTipo(TipoTaf tipo)
{
    struct Linha {
        TipoTaf tipo;
        int numero;
        sf::Lado lado;
        const char *nome; // the name as the file's rules call it, checked against the table
    };
    // A new TipoTaf value needs a row here, or looking it up ends in the last throw.
    static const Linha linhas[] = {
        {TipoTaf::NotaDeServico, 1, sf::Lado::Receber, "Nota de Serviço"},
        {TipoTaf::NotaComplementar, 26, sf::Lado::Receber, "Nota complementar"},
        {TipoTaf::SimplesFaturamento, 30, sf::Lado::Receber, "Simples Faturamento"},
        {TipoTaf::NFEInutilizada, 48, sf::Lado::Receber, "NFE inutilizada"},
        {TipoTaf::Transferencia, 15, sf::Lado::Receber, "Transferência"},
        {TipoTaf::Devolucao, 20, sf::Lado::Receber, "Devolução"},
        {TipoTaf::RPA, 5, sf::Lado::Pagar, "RPA"},
        {TipoTaf::SimplesRemessa, 28, sf::Lado::Receber, "Simples remessa"},
    };
    for (const Linha &l : linhas)
        if (l.tipo == tipo) {
            const sf::TipoDeDocumento *t = sf::BuscarTipoDeDocumento(l.numero, l.lado);
            if (!t || !t->TipoGravado || QString::fromUtf8(t->TipoGravado).compare(QString::fromUtf8(l.nome), Qt::CaseInsensitive) != 0)
                throw std::logic_error(std::string("tipo de documento fora da tabela: ") + l.nome);
            return QString::fromUtf8(t->TipoGravado);
        }
    throw std::logic_error("tipo de documento desconhecido");
}

bool EDoTipo(const QString &tipo, TipoTaf t)
{
    return tipo.trimmed().compare(TextoDoTipo(t), Qt::CaseInsensitive) == 0;
}

// The first rule that holds gives the code, so their order is part of the result: a model 55 note
// with statusNFe "7" and series "890" gets "04", not "08".
QString CodSitTaf(const SituacaoTaf &s)
{
    struct Regra {
        const char *codigo;
        std::function<bool(const SituacaoTaf &)> aplica;
    };
    // A cancelled NFE inutilizada is kept out of "02" so that it can reach "05"; the two model 55
    // rules in between are still tried first.
    static const Regra regras[] = {
        {"02", [](const SituacaoTaf &s) { return s.cancelado && !EDoTipo(s.tipo, TipoTaf::NFEInutilizada); }},
        {"04", [](const SituacaoTaf &s) { return s.modelo == u"55" && s.statusNFe.trimmed() == u"7"; }},
        {"08", [](const SituacaoTaf &s) { return s.modelo == u"55" && s.serie.trimmed().startsWith(QStringLiteral("89")); }},
        {"05", [](const SituacaoTaf &s) { return EDoTipo(s.tipo, TipoTaf::NFEInutilizada); }},
        {"06", [](const SituacaoTaf &s) { return EDoTipo(s.tipo, TipoTaf::NotaComplementar); }},
        {"08", [](const SituacaoTaf &s) {
             return EDoTipo(s.tipo, TipoTaf::SimplesFaturamento) && Igual(s.tabela, "DOCREC") && s.cfop.trimmed() == u"5929";
         }},
    };
    for (const Regra &r : regras)
        if (r.aplica(s))
            return QString::fromLatin1(r.codigo);
    return QStringLiteral("00");
}

bool SemParticipante(const QString &codSit)
{
    return QStringList{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05")}.contains(codSit);
}

QString TipoDocTaf(const QString &tipo)
{
    if (EDoTipo(tipo, TipoTaf::Devolucao))
        return QStringLiteral("01");
    if (EDoTipo(tipo, TipoTaf::NotaComplementar))
        return QStringLiteral("02");
    if (EDoTipo(tipo, TipoTaf::NotaDeServico))
        return QStringLiteral("06");
    return QStringLiteral("00");
}

QVariant ModalTaf(const QString &modelo)
{
    const QString m = modelo.trimmed();
    if (m == u"07" || m == u"08" || m == u"26" || m == u"57")
        return QStringLiteral("1");
    if (m == u"09")
        return QStringLiteral("4");
    if (m == u"10")
        return QStringLiteral("6");
    if (m == u"11" || m == u"27")
        return QStringLiteral("2");
    return {};
}

// Text that is not a number reads as 0, like null. A result must not be passed through again,
// since the translation would change it: 1 becomes 0, then 0 becomes 2.
int FreteTaf(const QVariant &respFrete, const QDateTime &emissao)
{
    const int lido = respFrete.isNull() ? 0 : respFrete.toInt();
    if (!(emissao > QDateTime(QDate(2011, 6, 30), QTime(0, 0))))
        return lido;
    switch (lido) {
    case 0: return 2;
    case 1: return 0;
    case 2: return 1;
    default: return lido;
    }
}

QString SerieTaf(const QString &serie, const QString &modelo)
{
    // Padding never cuts: "1234" stays as it is. A null series of model 55 becomes "0" and then
    // "000"; an empty one becomes "000" there and stays empty for models other than 55 and 65.
    const QString s = serie.isNull() ? QStringLiteral("0") : serie;
    if (modelo == u"55" || modelo == u"65")
        return s.rightJustified(3, u'0');
    return s;
}

QString IndPgtoTaf(bool faturaOuParcelas, const QString &sitpgto, const QDate &movimento)
{
    if (faturaOuParcelas)
        return QStringLiteral("1");
    if (Igual(sitpgto, "I"))
        return movimento >= QDate(2012, 7, 1) ? QStringLiteral("2") : QStringLiteral("9");
    return QStringLiteral("0");
}

// Each chain ends in a fixed code, so null cannot come out of it, though a stored blank can. The
// candidates are all built before Primeiro searches them, so the kind comparisons run even when
// the item has its own CST.
QString CstPisCofinsTaf(const CstTaf &c)
{
    const QString porCredito = Igual(c.creditoDoProduto, "S") ? QStringLiteral("01") : QStringLiteral("08");
    // Null unless the customer is marked "N", which makes the chains pass over the customer's CST.
    const QString doCliente = Igual(c.retemDoCliente, "N") ? c.cstDoCliente : QString();
    // Shared by payable items of the fiscal book and of service notes. Without an item CST,
    // supplier credit "N" gives "74" before the product is looked at; otherwise the product's
    // entry CST counts, then "50" or "74" by the product's credit.
    const auto pagarDoItem = [&] {
        return Primeiro({c.item, Igual(c.creditoDoFornecedor, "N") ? QStringLiteral("74") : QString(), c.produtoEntrada,
                         Igual(c.creditoDoProduto, "S") ? QStringLiteral("50") : QStringLiteral("74")});
    };
    switch (c.origem) {
    case OrigemDoItemTaf::Livro:
        if (c.pagar)
            return pagarDoItem();
        if (c.transferenciaDeEntrada)
            return Primeiro({c.transferencia, c.produtoEntrada, QStringLiteral("74")});
        return Primeiro({c.item,
                         EDoTipo(c.tipoDoDocumento, TipoTaf::SimplesRemessa) || EDoTipo(c.tipoDoDocumento, TipoTaf::Transferencia) ? QStringLiteral("08")
                                                                                                                                  : QString(),
                         doCliente, c.produtoSaida, porCredito});
    case OrigemDoItemTaf::SemItens:
        // A payable document without items falls back on "08" where an itemised one takes "74",
        // and on the product's exit CST rather than its entry CST.
        if (c.pagar)
            return Primeiro({c.documento, Igual(c.creditoDoFornecedor, "N") ? QStringLiteral("08") : QString(), c.produtoSaida, porCredito});
        return Primeiro({c.documento, doCliente, c.produtoSaida, porCredito});
    case OrigemDoItemTaf::Servico:
        if (c.pagar)
            return pagarDoItem();
        return Primeiro({c.item, doCliente, c.produtoSaida, porCredito});
    }
    return {};
}

std::span<const ImpostoTaf> ImpostosTaf()
{
    using I = ItemTaf;
    using L = LinhaDeImpostoTaf;
    const auto icmsCst = [](const I &i) { return QVariant(i.simplesNacional ? i.csosn : i.codicms); };
    // The base is multiplied by the quantity, while the tax value is taken as stored. Without tax
    // the whole amount goes to outros: 2 units of 50 with pis null or 0 give 100; with pis 0.65
    // outros stays null.
    const auto pis = [](const I &i, L &l) {
        l.cst = i.cstPis;
        l.base = Vezes(i.basePis, i.qtde);
        l.aliquota = i.aliqPis;
        l.valor = i.pis;
        l.outros = N(i.pis) == 0 ? QVariant(i.valor * i.qtde) : QVariant();
    };
    const auto cofins = [](const I &i, L &l) {
        l.cst = i.cstCofins;
        l.base = Vezes(i.baseCofins, i.qtde);
        l.aliquota = i.aliqCofins;
        l.valor = i.cofins;
        l.outros = N(i.cofins) == 0 ? QVariant(i.valor * i.qtde) : QVariant();
    };
    // Makes a filler from a pointer to the tax's field; a null cst leaves that column empty. Both
    // are captured by value because the returned lambda lives on in the static list after this
    // call.
    const auto retido = [](const char *cst, double I::*campo) {
        return [cst, campo](const I &i, L &l) {
            if (cst)
                l.cst = QString::fromLatin1(cst);
            l.base = i.valor * i.qtde;
            l.aliquota = Taxa(i.*campo, i.valor);
            l.valor = i.*campo;
        };
    };
    const auto acima = [](double I::*campo) { return [campo](const I &i) { return i.*campo > 0 && i.valor > 0; }; };
    const auto sempre = [](const I &) { return true; };
    // Built once, at the first call, and viewed by every span returned. The order of the rows is
    // the order of the lines, and a code may come back: "02" is first the ICMS line and later the
    // ST line, told apart by modbc.
    static const std::vector<ImpostoTaf> linhas = {
        {"02", true, sempre,
         [icmsCst](const I &i, L &l) {
             l.cst = icmsCst(i);
             l.modbc = QStringLiteral("3");
             l.mva = i.mva;
             l.reducao = i.reducao;
             l.base = N(i.baseCalc) * i.qtde;
             l.baseNt = i.baseReduzida * i.qtde;
             l.aliquota = i.aliqIcms;
             l.valor = i.icms;
             // With isencao 50, the other four amounts 0, quantity 2 and rate 18, isento is 100
             // and scred further down is 100 * 18 / 100 = 18.
             l.isento = (i.isencao + i.naoIncidencia) * i.qtde;
             l.outros = (i.outras + i.diferimento + i.substituicao) * i.qtde;
             l.icmsUf = i.icmsUfDestino;
             // the rate is kept as a percentage
             l.scred = (i.isencao + i.naoIncidencia + i.outras + i.diferimento + i.substituicao) * i.qtde * N(i.aliqIcms) / 100.0;
         }},
        {"06", true, sempre, pis},
        {"07", true, sempre, cofins},
        {"06", false, sempre, pis},
        {"07", false, sempre, cofins},
        {"10", false, acima(&I::pisRetido), retido("01", &I::pisRetido)},
        {"11", false, acima(&I::cofinsRetida), retido("01", &I::cofinsRetida)},
        {"18", false, acima(&I::csllRetida), retido(nullptr, &I::csllRetida)},
        {"12", false, acima(&I::irrf), retido(nullptr, &I::irrf)},
        {"13", false, [](const I &i) { return i.valorSegSocial > 0 && i.baseSegSocial > 0; },
         [](const I &i, L &l) {
             // The rate is measured on the social security base, not on the item's value, hence
             // the condition on that base.
             l.base = i.baseSegSocial * i.qtde;
             l.aliquota = Taxa(i.valorSegSocial, i.baseSegSocial);
             l.valor = i.valorSegSocial;
         }},
        {"01", false, [](const I &i) { return !i.pagar && i.iss > 0 && Igual(i.retemIss, "N") && i.valor > 0; }, retido("00", &I::iss)},
        {"16", false, [](const I &i) { return i.iss > 0 && (i.pagar || Igual(i.retemIss, "S")) && i.valor > 0; }, retido("01", &I::iss)},
        {"02", true, [](const I &i) { return i.icmsST > 0; },
         [icmsCst](const I &i, L &l) {
             l.cst = icmsCst(i);
             l.modbc = QStringLiteral("4");
             l.mva = i.mva;
             l.reducao = i.reducao;
             l.base = i.baseST * i.qtde;
             l.valor = i.icmsST;
         }},
        {"05", true, [](const I &i) { return i.ipi > 0 && i.valor > 0; },
         [](const I &i, L &l) {
             l.cst = i.cstIpi;
             l.base = i.valor * i.qtde;
             l.aliquota = Taxa(i.ipi, i.valor);
             l.valor = i.ipi;
         }},
    };
    return linhas;
}

std::vector<LinhaDeImpostoTaf> LinhasDeImpostoTaf(const ItemTaf &item)
{
    std::vector<LinhaDeImpostoTaf> l;
    for (const ImpostoTaf &imposto : ImpostosTaf()) {
        // doLivro and servico are opposites, so equal values mean the row belongs to the other
        // sort of item. A fiscal-book item without ST and IPI gets three lines: 02, 06 and 07.
        if (imposto.doLivro == item.servico || !imposto.condicao(item))
            continue;
        LinhaDeImpostoTaf linha;
        linha.codigo = QString::fromLatin1(imposto.codigo);
        imposto.preencher(item, linha);
        l.push_back(std::move(linha));
    }
    return l;
}


namespace {

// items that are not components, of a document that has items of its own (a service note always)
const char *const kComItens = "(e.Bloco not in ('Entrada Sem Itens', 'Saída Sem Itens') or e.Tipo = %SERVICO%) and coalesce(i.Componente, 'N') = 'N'";
const char *const kItemProprio = "coalesce(i.Componente, 'N') = 'N'";

using S = SelecaoTaf;
// A row with a null tabela must use Linha, because the document and item joins build their table
// name from it.
const S kSelecoes[] = {
    {"T003", 1, false, "DOCREC", S::Documento, "d.CLIENTE", "01,1B,04,55,08,8B,57", false, nullptr},
    {"T003", 2, false, "DOCREC", S::Documento, "d.CONSIGNAT", "08,8B", false, nullptr},
    {"T003", 3, false, "DOCREC", S::Documento, "coalesce(d.TRANSPORTE, 0)", "01,04", false, "e.Movimento = 'Saída'"},
    {"T003", 4, false, "DOCPAG", S::Documento, "d.FORNECEDOR", "01,1B,04,55,06,28,29,07,08,8B,09,10,11,26,27,57,21,22,2D", false, nullptr},
    {"T003", 5, false, nullptr, S::Linha, "e.FilialDestino", "01,1B,04,55", false, "e.Tipo = %TRANSFERENCIA%"},
    {"T003", 6, true, "DOCREC", S::Documento, "d.CLIENTE", "", false, nullptr},
    {"T003", 7, true, "DOCPAG", S::Documento, "d.FORNECEDOR", "", false, nullptr},
    {"T007", 1, false, "DOCREC", S::Itens, "i.NUMREF", "01,1B,04,2D,02,55", false, kComItens},
    {"T007", 2, false, "DOCPAG", S::Itens, "i.NUMREF", "01,1B,04,55", false, kComItens},
    {"T007", 3, false, "DOCREC", S::Parametros, "pa.ProdutoConsumo", "01,1B,04,55", false,
     "e.Bloco = 'Saída Sem Itens' and coalesce(e.Tipo, '') <> %SERVICO%"},
    {"T007", 4, false, "DOCPAG", S::Parametros, "pa.ProdutoConsumo", "01,1B,04,55", false,
     "e.Bloco = 'Entrada Sem Itens' and coalesce(e.Tipo, '') <> %SERVICO%"},
    {"T007", 5, true, "DOCPAG", S::Itens, "i.NUMREF", "", false, kItemProprio},
    {"T007", 6, true, "DOCREC", S::Itens, "i.NUMREF", "", false, kItemProprio},
    {"T009", 1, false, "DOCREC", S::Itens, "i.[NaturezaOperaçãoEFD]", "", false, nullptr},
    {"T009", 2, false, "DOCPAG", S::Itens, "i.[NaturezaOperaçãoEFD]", "", false, nullptr},
    {"T001AK", 1, false, "DOCREC", S::Documento, "d.CODOBS", "01,1B,04,2D", true, nullptr},
    {"T001AK", 2, false, "DOCPAG", S::Documento, "d.CODOBS", "01,1B,04,06,28,29,07,08,8B,09,10,11,26,27,57,21,22", true, nullptr},
};

QString Literal(TipoTaf t)
{
    return u'\'' + TextoDoTipo(t).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// An empty text gives an empty list, not one blank model, and both callers take that as no
// restriction.
QStringList Modelos(const SelecaoTaf &s)
{
    return QString::fromLatin1(s.modelos).split(u',', Qt::SkipEmptyParts);
}

}

std::span<const SelecaoTaf> SelecoesTaf()
{
    return kSelecoes;
}

// The model condition of the where clause, repeated in memory; a change to one belongs in the
// other. Table, situation and condicao are not looked at. For T001AK, model "55" passes with
// issuer "T" and fails with any other.
bool SelecaoAdmite(const SelecaoTaf &s, const QString &modelo, const QString &emitente)
{
    const QStringList modelos = Modelos(s);
    return modelos.isEmpty() || modelos.contains(modelo.trimmed()) || (s.nfeDeTerceiro && modelo.trimmed() == u"55" && emitente == u"T");
}

// T009 number 1 gives: select i.[NaturezaOperaçãoEFD] as Valor, 'DOCREC' as Tabela from %TEMPEFD%
// e join DOCRECIT i on i.NUMINT = e.Chave where e.Tabela = 'DOCREC' and e.[Situação] = 'Ativo'.
// The work table marker stays in the text and must be replaced before the SQL can run.
QString ConsultaDaSelecaoTaf(const SelecaoTaf &s)
{
    const QString tabela = QString::fromLatin1(s.tabela ? s.tabela : "");
    const QString chave = s.servicos ? QStringLiteral("e.NUMINT") : QStringLiteral("e.Chave");
    QString sql = QStringLiteral("select %1 as Valor, %2 as Tabela from %3 e")
                      .arg(QString::fromUtf8(s.valor), s.tabela ? u'\'' + tabela + u'\'' : QStringLiteral("e.Tabela"),
                           s.servicos ? QStringLiteral("%TEMPNFS%") : QStringLiteral("%TEMPEFD%"));
    if (s.junta == SelecaoTaf::Documento)
        sql += QStringLiteral(" join %1 d on d.NUMINT = %2").arg(tabela, chave);
    else if (s.junta == SelecaoTaf::Itens)
        sql += QStringLiteral(" join %1IT i on i.NUMINT = %2").arg(tabela, chave);
    else if (s.junta == SelecaoTaf::Parametros)
        sql += QStringLiteral(" join PARFN pa on 1 = 1");
    QStringList onde;
    if (s.tabela)
        onde << QStringLiteral("e.Tabela = '%1'").arg(tabela);
    if (!s.servicos)
        onde << QString::fromUtf8("e.[Situação] = 'Ativo'");
    if (const QStringList modelos = Modelos(s); !modelos.isEmpty()) {
        const QString lista = QStringLiteral("e.ModFiscal in ('%1')").arg(modelos.join(QStringLiteral("', '")));
        onde << (s.nfeDeTerceiro ? QStringLiteral("(%1 or (e.ModFiscal = '55' and e.EmitenteNFEntrada = 'T'))").arg(lista) : lista);
    }
    // Conditions are joined with "and", so one that contains "or" needs its own parentheses, as
    // kComItens has.
    if (s.condicao)
        onde << QString::fromUtf8(s.condicao)
                    .replace(QStringLiteral("%SERVICO%"), Literal(TipoTaf::NotaDeServico))
                    .replace(QStringLiteral("%TRANSFERENCIA%"), Literal(TipoTaf::Transferencia));
    if (!onde.isEmpty())
        sql += QStringLiteral(" where ") + onde.join(QStringLiteral(" and "));
    return sql;
}

// The name must match exactly; an unknown one gives an empty list.
std::vector<SelecaoTaf> SelecoesDoRegistroTaf(const char *registro)
{
    std::vector<SelecaoTaf> l;
    for (const SelecaoTaf &s : kSelecoes)
        if (QByteArray(s.registro) == registro)
            l.push_back(s);
    return l;
}

// Needs at least one select, or the brackets stay empty. Rows are distinct by Valor and Tabela
// together, so a product found in both DOCREC and DOCPAG comes out twice.
QString UniaoDasSelecoesTaf(const std::vector<SelecaoTaf> &selecoes)
{
    QStringList partes;
    for (const SelecaoTaf &s : selecoes)
        partes << ConsultaDaSelecaoTaf(s);
    return QStringLiteral("select distinct x.Valor, x.Tabela from (%1) x where x.Valor is not null").arg(partes.join(QStringLiteral(" union ")));
}

}
