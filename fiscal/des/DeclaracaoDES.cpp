/*
 * Builds the text lines of the services declaration from the database and, as a separate step,
 * writes them to a file. LinhasDoDES checks its arguments, opens the header, the issued and the
 * received documents through TConsultasDoDES, and turns each row into a list of strings that Linha
 * joins into one record. A string's place in its list is the field's place in the record, so a
 * missing value must still be added as a blank. The formatters for numbers, rates, series and
 * document numbers keep no state. GravarDES takes the finished lines, so an error while building
 * them comes before any file is opened.
 */
#include "fiscal/des/DeclaracaoDES.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/os/AtomicFile.h"

#include <QDateTime>

#include <cmath>
#include <memory>

namespace fiscal {

namespace {

// The IBGE code of the city, compared as text with CódigoIBGE in Parte to decide whether a
// municipal registration is written.
constexpr const char *kBeloHorizonte = "3106200";

// The documents' own statements, by their parameters only.
const char *const kRegistroH = R"sql(select f."InscriçãoMunicipal" as IM, coalesce(f.RaizCNPJ, substring(e.CGC, 1, 8)) + coalesce(f.ESTAB, '') as CNPJ
from FILIAL f cross join (select top 1 CGC from PEMPRESA) e where f.FILIAL = :FILIAL)sql";

// Issued documents, tied to the branch through their LOCAL, by issue date with an exclusive end.
// %TIPOS% is no parameter: LinhasDoDES must replace it with a list of quoted types before the text
// is opened. Documents with a blank ModeloDES30, without an item tied to a REF, or whose client is
// not in CADASTRO are left out.
const char *const kRegistroE = R"sql(select d.NUMINT, d.Tipo, d.DATAEMI, d.NUMDOC, d.SERDOC, d.SITPGTO, d.TOTITENS, d.CODFIS, d.ModeloDES30, d.SubSerie,
  d.[TipoNegócioDES30], d.ExigibilidadeISSQNDES30, d.[RegimeEspecialTributaçãoDES30], d.RetemISS, d.DATACOMP, d.Preposto, d.ID_DADOSNFE,
  d.[CidadeIncidênciaISSQN], d.[EstadoIncidênciaISSQN], d.[CidadeLocalDaPrestação], d.[EstadoLocalDaPrestação], d.[PaisLocalDaPrestação],
  d.CLIENTE as Pessoa, f.CIDADE as CidadeDaFilial, f.ESTADO as EstadoDaFilial, f.[País] as PaisDaFilial, n.DataCancelamento
from DOCREC d inner join LOCAL lo on lo.LOCAL = d.LOCAL left join FILIAL f on f.FILIAL = lo.FILIAL
  left join LoteEnvioNFE n on n.ID_DadosNFE = d.ID_DADOSNFE
where lo.FILIAL = :FILIAL and d.Tipo in (%TIPOS%) and d.DATAEMI >= :DATAI and d.DATAEMI < :DATAF
  and coalesce(ltrim(d.ModeloDES30), '') <> ''
  and exists (select 1 from DOCRECIT i inner join REF r on r.Numref = i.NUMREF where i.NUMINT = d.NUMINT)
  and exists (select 1 from CADASTRO c where c.NUMCAD = d.CLIENTE)
order by d.DATAEMI, d.NUMINT)sql";

// Deductions of one issued document. Valor is the amount deducted, while the number, date, total
// and supplier come from the payable joined to it; a row without a payable gives no D record.
const char *const kRegistroD = R"sql(select m.[TipoDedução], m.[DescriçãoTipoDedução], m.Valor, p.NUMINT, p.Tipo, p.DATAEMI, p.NUMDOC, p.TOTITENS,
  p.FORNECEDOR as Pessoa
from EntradaMaterialAplicado m inner join DOCPAG p on p.NUMINT = m.NumintDocpag
where m.NumintDocrec = :Numint order by m.ID)sql";

// Received documents go by entry date (DATENT), not by issue date: a note issued on 30 January and
// entered on 2 February belongs to February. The inner join with CADASTRO drops documents without
// a registered supplier.
const char *const kRegistroR = R"sql(select d.NUMINT, d.Tipo, d.DATAEMI, d.DATENT, d.NUMDOC, d.SERDOC, d.SITPGTO, d.TOTITENS, d.ModeloDES30, d.SubSerie,
  d.[SituaçãoResponsabilidade], d.[MotivoNãoRetenção], d.[CidadeIncidênciaISSQN], d.[EstadoIncidênciaISSQN], d.[CidadeLocalDaPrestação],
  d.[EstadoLocalDaPrestação], d.[PaisLocalDaPrestação], d.FORNECEDOR as Pessoa, d.Tomador, c.TipoSimplesNacional
from DOCPAG d inner join LOCAL lo on lo.LOCAL = d.LOCAL inner join CADASTRO c on c.NUMCAD = d.FORNECEDOR
where lo.FILIAL = :FILIAL and d.Tipo in ('Nota de serviço', 'RPA', 'Entrada e Serviço') and d.DATENT >= :DATAI and d.DATENT < :DATAF
  and coalesce(ltrim(d.ModeloDES30), '') <> ''
  and exists (select 1 from DOCPAGIT i inner join REF r on r.Numref = i.NUMREF where i.NUMINT = d.NUMINT)
order by d.DATENT, d.NUMINT)sql";

// The left joins keep a party whose city or country finds no match; only the code from that table
// is then null. A city is matched by name and state together, since names repeat between states.
const char *const kParte = R"sql(select c.NOMECAD, c.CGCCPF, c.ENDERECO, c.NUMERO, c.COMPLEMENTO, c.BAIRRO, c.CEP, c.TELEFONE, c.EMAIL, c."InscriçãoMunicipal",
  c.TipoSimplesNacional, m."CódigoIBGE", p."Código" as Pais
from CADASTRO c left join "Municípios" m on m.Cidade = c.CIDADE and m.UF = c.ESTADO left join "País" p on p.Nome = c.PAIS
where c.NUMCAD = :Numcad)sql";

// Runs the lookups of one declaration over the caller's connection. It keeps a reference only, so
// the connection must outlive this object and the datasets that Abrir hands out.
class TConsultasDoDES {
public:
    explicit TConsultasDoDES(db::Connection &c) : conexao_(c) {}

    // Returns an open, read-only dataset that the caller owns. Values bind by position, not by
    // name, so they must follow the order of the parameters in the SQL: kRegistroE needs branch,
    // start, end.
    std::unique_ptr<db::Dataset> Abrir(const QString &sql, const QVariantList &valores)
    {
        auto d = std::make_unique<db::Dataset>();
        d->setConnection(&conexao_);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
        d->setSql(sql);
        // Stops at the shorter of the two lists: surplus values are ignored and surplus parameters
        // get no value.
        for (int i = 0; i < d->params().count() && i < valores.size(); ++i)
            d->params()[i].setValue(valores[i]);
        d->open();
        return d;
    }

    // The IBGE code of a city by name and state, empty when there is no match. A blank name
    // returns at once, without a query.
    QString Cidade(const QVariant &cidade, const QVariant &uf)
    {
        if (cidade.toString().trimmed().isEmpty())
            return {};
        auto d = Abrir(QStringLiteral("select \"CódigoIBGE\" from \"Municípios\" where Cidade = :Cidade and UF = :UF"), {cidade, uf});
        return d->isEmpty() ? QString() : d->field(0).asString();
    }

    // The same lookup as Cidade, by the country's name alone.
    QString Pais(const QVariant &nome)
    {
        if (nome.toString().trimmed().isEmpty())
            return {};
        auto d = Abrir(QStringLiteral("select \"Código\" from \"País\" where Nome = :Nome"), {nome});
        return d->isEmpty() ? QString() : d->field(0).asString();
    }

    // The 13 fields of a party; empty when there is none. The municipal registration only of
    // a party of Belo Horizonte, in 11 digits for a provider.
    QStringList Parte(const QVariant &numcad, bool trocar, bool inscricaoEm11 = false, QString *simples = nullptr)
    {
        // Thirteen blanks from the start, so each return hands back the same number of fields and
        // those that follow in the record keep their places.
        QStringList campos(13);
        // Set before the early returns, so the caller gets a code even when there is no party.
        if (simples)
            *simples = QStringLiteral("2");
        if (numcad.isNull())
            return campos;
        auto d = Abrir(QString::fromUtf8(kParte), {numcad});
        if (d->isEmpty())
            return campos;
        const auto t = [&](const char *c) { return d->fieldByName(QString::fromUtf8(c)).asString(); };
        QString im = d->fieldByName(QString::fromUtf8("CódigoIBGE")).asString() == QLatin1String(kBeloHorizonte) ? t("InscriçãoMunicipal") : QString();
        // Filled with zeros on the left: "1234567" becomes "00001234567". A registration longer
        // than 11 characters is dropped, not cut.
        if (inscricaoEm11 && !im.isEmpty())
            im = im.size() > 11 ? QString() : im.rightJustified(11, u'0');
        // The length alone tells a CNPJ (14) from a CPF (11). Any other length, such as a number
        // stored with punctuation, leaves both fields blank.
        const QString doc = t("CGCCPF").trimmed();
        campos[0] = im;
        campos[1] = doc.size() == 14 ? doc : QString();
        campos[2] = doc.size() == 11 ? doc : QString();
        campos[3] = trocar ? TrocarSeparador(t("NOMECAD")) : t("NOMECAD");
        campos[4] = trocar ? TrocarSeparador(t("ENDERECO")) : t("ENDERECO");
        campos[5] = t("NUMERO");
        campos[6] = t("COMPLEMENTO");
        campos[7] = t("BAIRRO");
        campos[8] = t("CódigoIBGE");
        campos[9] = t("Pais");
        campos[10] = t("CEP");
        campos[11] = t("TELEFONE");
        campos[12] = t("EMAIL");
        if (simples) {
            // The register's codes differ from the declaration's: blank or "1" becomes "2", "2"
            // becomes "1", and the rest become "3".
            const QString s = t("TipoSimplesNacional").trimmed();
            *simples = s.isEmpty() || s == u"1" ? QStringLiteral("2") : s == u"2" ? QStringLiteral("1") : QStringLiteral("3");
        }
        return campos;
    }

    // ISS over the value of the first item that has it, to 2 decimals.
    double Aliquota(const char *itens, const QVariant &numint)
    {
        // A table name cannot be a bound parameter, so it goes into the text; the callers pass the
        // literal DOCRECIT or DOCPAGIT.
        auto d = Abrir(QStringLiteral("select ISS, VALOR from %1 where NUMINT = :N and ISS > 0 order by ID_ITEM").arg(QString::fromLatin1(itens)),
                       {numint});
        // No item with ISS, or a zero value that would be the divisor, counts as rate 0.
        if (d->isEmpty() || d->field(1).asFloat() == 0)
            return 0;
        // The first 100 makes a percentage, the second keeps two decimals through the rounding:
        // ISS 5 on 150 gives 333.33, rounded to 333, so 3.33.
        return std::round(d->field(0).asFloat() / d->field(1).asFloat() * 100 * 100) / 100;
    }

    // A received document's ISS on services, and whether a payable withheld it.
    bool RecolhidoPeloTomador(const QVariant &numint)
    {
        // ISS is multiplied by QTDE to get the item's tax. A sum without group by returns one row
        // even when no item matches, so field(0) is read without an isEmpty test.
        auto iss = Abrir(QStringLiteral("select sum(i.ISS * i.QTDE) from DOCPAGIT i inner join REF r on r.Numref = i.NUMREF "
                                        "where i.NUMINT = :N and r.Tipo = 'S'"),
                         {numint});
        if (iss->field(0).asFloat() <= 0)
            return false;
        return Retido(numint);
    }
    // Looks for a payable of type ISS whose DespesaPag points to this document. It ignores the ISS
    // on the items, which RecolhidoPeloTomador tests first.
    bool Retido(const QVariant &numint)
    {
        auto d = Abrir(QStringLiteral("select count(*) from DOCPAG where Tipo = 'ISS' and DespesaPag = :N"), {numint});
        return d->field(0).asInteger() > 0;
    }

private:
    db::Connection &conexao_;
};

// Column names carry accents in UTF-8 literals, so they must go through fromUtf8; Latin-1 would
// garble "CidadeIncidênciaISSQN".
QString Texto(const db::Dataset &d, const char *campo)
{
    return d.fieldByName(QString::fromUtf8(campo)).asString();
}

// A null column gives an invalid date, which DDMMYYYY turns into a blank and LinhasDoDES tests for
// when it picks the competence month.
QDate Data(const db::Dataset &d, const char *campo)
{
    return d.fieldByName(QString::fromUtf8(campo)).value().toDateTime().date();
}

QString DDMMYYYY(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

// Every field is closed by a bar, the last one too, and blanks are written as well: type D with
// "a", "" and "b|c" gives "D|a||b/c|".
QString Linha(char tipo, const QStringList &campos)
{
    QString l = QChar::fromLatin1(tipo) + QStringLiteral("|");
    for (const QString &c : campos)
        l += TrocarSeparador(c) + u'|';
    return l;
}

}

const std::vector<TSerieDoDES> &SeriesDoDES()
{
    static const std::vector<TSerieDoDES> s{{"", "0"},       {"0", "1"},       {"A", "2"},       {"AA", "3"},      {"B", "4"},       {"C", "5"},
                                            {"D", "6"},      {"E", "7"},       {"U", "23"},      {"1", "29"},      {"998", "1026"},  {"999", "1027"},
                                            {"REC", "1028"}, {"NBA", "1029"},  {"ORC", "1030"},  {"PED", "1031"},  {"OSV", "1032"},  {"CON", "1033"},
                                            {"DUP", "1034"}, {"FAT", "1035"},  {"TIQ", "1036"},  {"OUT", "1037"},  {"BOL", "1038"}};
    return s;
}

// Blanks around the series are ignored but case counts: " U " gives "23", while "u" is not found.
QString CodigoDaSerieDES(const QString &serie)
{
    const QString s = serie.trimmed();
    for (const TSerieDoDES &x : SeriesDoDES())
        if (s == QString::fromUtf8(x.Serie))
            return QString::fromUtf8(x.Codigo);
    return {};
}

const std::vector<TCamposDoRegistroDES> &CamposDosRegistrosDES()
{
    // These totals must match the lists built in LinhasDoDES. E is the letter, 18 fields, two
    // parties of 13 and 9 closing fields: 1 + 18 + 26 + 9 = 54. Likewise H is 1 + 3, D is 1 + 10 +
    // 13 = 24 and R is 1 + 14 + 26 + 4 = 45.
    static const std::vector<TCamposDoRegistroDES> c{{'H', 4}, {'E', 54}, {'D', 24}, {'R', 45}};
    return c;
}

QString NumeroDoDocumentoDES(const QString &modelo, const QString &numero, const QDate &emissao)
{
    const QString n = numero;
    QString semBrancos = n;
    while (!semBrancos.isEmpty() && semBrancos[0].isSpace())
        semBrancos.remove(0, 1);
    // Other models keep their number at any length, without leading blanks.
    if (modelo.trimmed() != u"05")
        return semBrancos;
    // Tested before the padding, because rightJustified returns a longer text whole and the field
    // would outgrow its 15 characters.
    if (semBrancos.size() > 11)
        return {};
    // Number 123 issued in 2024 gives "2024" and "00000000123", so "202400000000123".
    return QString::number(emissao.year()) + semBrancos.rightJustified(11, u'0');
}

double AliquotaDoDES(double aliquota)
{
    // The small tolerance keeps a rate of exactly 2 or 5 that floating point leaves a hair
    // outside. A rate out of range is not brought to the limit: 1.99 and 5.01 both give 0.
    return aliquota >= 2.0 - 1e-9 && aliquota <= 5.0 + 1e-9 ? aliquota : 0.0;
}

QString NumeroDES(double valor)
{
    // QString::number uses a point in any locale, which the trimming below and the final replace
    // rely on.
    QString t = QString::number(valor, 'f', 6);
    // The test for a point protects the zeros of whole numbers: "100.000000" shrinks to "100." and
    // then "100", where it stops. 1234.5 ends as "1234,5".
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    // A tiny negative such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0".
    if (t == u"-0" || t.isEmpty())
        t = QStringLiteral("0");
    return t.replace(u'.', u',');
}

QString TrocarSeparador(const QString &texto)
{
    QString t = texto;
    return t.replace(u'|', u'/');
}

QStringList LinhasDoDES(db::Connection &conexao, const QString &filial, const QDate &inicio, const QDate &fim)
{
    if (filial.trimmed().isEmpty())
        throw EErro(QStringLiteral("Filial deve ser informada"));
    if (!inicio.isValid() || !fim.isValid())
        throw EErro(QString::fromUtf8("Período deve ser informado"));
    TConsultasDoDES q(conexao);
    const QDateTime de(inicio, QTime(0, 0));
    // The exclusive end is midnight after the last day, so documents stamped with a time on that
    // day still count: an end of 31 January becomes 1 February at 00:00.
    const QDateTime ate(fim.addDays(1), QTime(0, 0));

    auto h = q.Abrir(QString::fromUtf8(kRegistroH), {filial.trimmed()});
    auto parametros = q.Abrir(QStringLiteral("select UsarServicoeMercadoria from PARFN"), {});
    // Only "S" adds the goods documents; an empty PARFN counts as no.
    const bool comMercadorias = !parametros->isEmpty() && parametros->field(0).asString().trimmed() == u"S";
    QString sqlE = QString::fromUtf8(kRegistroE);
    // A list of varying length does not fit one parameter, so one of two fixed lists goes into the
    // text.
    sqlE.replace(QStringLiteral("%TIPOS%"), comMercadorias ? QString::fromUtf8("'Nota de serviço', 'Venda e Serviço', 'Venda', 'Simples Remessa', "
                                                                                "'Simples Faturamento', 'Orgão Público', 'Devolução'")
                                                           : QString::fromUtf8("'Nota de serviço', 'Venda e Serviço'"));
    auto e = q.Abrir(sqlE, {filial.trimmed(), de, ate});
    auto r = q.Abrir(QString::fromUtf8(kRegistroR), {filial.trimmed(), de, ate});
    // Either kind of document is enough. A period that ends before it starts also stops here, as
    // no date falls within it.
    if (e->isEmpty() && r->isEmpty())
        throw EErro(QString::fromUtf8("Não há nota a ser exportada"));

    QStringList linhas;
    // A branch not found still gets its H record, with the registration and CNPJ blank.
    linhas << Linha('H', {h->isEmpty() ? QString() : Texto(*h, "IM"), h->isEmpty() ? QString() : Texto(*h, "CNPJ"), QString::fromUtf8("VERSÃO300")});

    for (e->first(); !e->eof(); e->next()) {
        const QVariant numint = e->fieldByName(QStringLiteral("NUMINT")).value();
        const bool cancelado = Texto(*e, "SITPGTO") == u"C";
        const QDate emissao = Data(*e, "DATAEMI");
        const QString numero = NumeroDoDocumentoDES(Texto(*e, "ModeloDES30"), Texto(*e, "NUMDOC"), emissao);
        // The first service item, by ID_ITEM, supplies both service codes for the whole document.
        // One that has only goods leaves them blank.
        auto servico = q.Abrir(QStringLiteral("select r.CTISS, i.[ItemListaServiço] from DOCRECIT i inner join REF r on r.Numref = i.NUMREF "
                                              "where i.NUMINT = :N and r.Tipo = 'S' order by i.ID_ITEM"),
                               {numint});
        const double total = e->fieldByName(QStringLiteral("TOTITENS")).asFloat();
        QString simples;
        const QStringList tomador = q.Parte(e->fieldByName(QStringLiteral("Pessoa")).value(), true, false, &simples);
        const QStringList terceiro = q.Parte(e->fieldByName(QStringLiteral("Preposto")).value(), true);
        // City and country fall back to the branch's own independently, so a document with a city
        // but no country takes only the country from the branch.
        const bool semLocal = Texto(*e, "CidadeLocalDaPrestação").trimmed().isEmpty();
        const bool semPais = Texto(*e, "PaisLocalDaPrestação").trimmed().isEmpty();
        QDate competencia = Data(*e, "DATACOMP");
        if (!competencia.isValid())
            competencia = emissao;
        const QDateTime cancelamento = e->fieldByName(QStringLiteral("DataCancelamento")).value().toDateTime();
        // The order here is the record's layout. A cancelled document keeps its identification and
        // parties, but its codes become "0", its amounts and rate 0, and its status "2". The
        // second amount is also 0 when CODFIS is filled: a total of 500 is then written as 500 and
        // 0.
        QStringList c{DDMMYYYY(emissao),
                      servico->isEmpty() ? QString() : servico->field(0).asString(),
                      servico->isEmpty() ? QString() : servico->field(1).asString(),
                      Texto(*e, "ModeloDES30"),
                      CodigoDaSerieDES(Texto(*e, "SERDOC")),
                      Texto(*e, "SubSerie"),
                      cancelado ? QStringLiteral("0") : Texto(*e, "TipoNegócioDES30"),
                      cancelado ? QStringLiteral("0") : Texto(*e, "ExigibilidadeISSQNDES30"),
                      q.Cidade(e->fieldByName(QString::fromUtf8("CidadeIncidênciaISSQN")).value(),
                               e->fieldByName(QString::fromUtf8("EstadoIncidênciaISSQN")).value()),
                      cancelado ? QStringLiteral("0") : Texto(*e, "RegimeEspecialTributaçãoDES30"),
                      Texto(*e, "RetemISS") == u"S" ? QStringLiteral("1") : QStringLiteral("2"),
                      numero,
                      numero,
                      NumeroDES(cancelado ? 0 : total),
                      NumeroDES(cancelado || !e->fieldByName(QStringLiteral("CODFIS")).value().isNull() ? 0 : total),
                      NumeroDES(cancelado ? 0 : AliquotaDoDES(q.Aliquota("DOCRECIT", numint))),
                      cancelado ? QStringLiteral("2") : QStringLiteral("1"),
                      simples};
        c += tomador;
        c += terceiro;
        c << (semLocal ? q.Cidade(e->fieldByName(QStringLiteral("CidadeDaFilial")).value(), e->fieldByName(QStringLiteral("EstadoDaFilial")).value())
                       : q.Cidade(e->fieldByName(QString::fromUtf8("CidadeLocalDaPrestação")).value(),
                                  e->fieldByName(QString::fromUtf8("EstadoLocalDaPrestação")).value()))
          << (semPais ? q.Pais(e->fieldByName(QStringLiteral("PaisDaFilial")).value()) : q.Pais(e->fieldByName(QString::fromUtf8("PaisLocalDaPrestação")).value()))
          << QString() << QString() << competencia.toString(QStringLiteral("MMyyyy"))
          << (cancelado && cancelamento.isValid() ? cancelamento.date().toString(QStringLiteral("dd/MM/yyyy")) : QString())
          << (cancelado ? QStringLiteral("2") : QString()) << QString() << QString();
        linhas << Linha('E', c);

        // The deductions must follow their own E record at once, as a D record has no field naming
        // the document it belongs to.
        auto d = q.Abrir(QString::fromUtf8(kRegistroD), {numint});
        for (d->first(); !d->eof(); d->next()) {
            // Rate and withholding are filled only when the payable is a service note; other
            // payables leave both blank.
            const bool servicoTomado = Texto(*d, "Tipo") == QString::fromUtf8("Nota de serviço");
            const QVariant deduzido = d->fieldByName(QStringLiteral("NUMINT")).value();
            QStringList x{QString(), QString(), Texto(*d, "TipoDedução"),
                          Texto(*d, "TipoDedução") == u"5" ? Texto(*d, "DescriçãoTipoDedução") : QString(),
                          DDMMYYYY(Data(*d, "DATAEMI")), Texto(*d, "NUMDOC"),
                          NumeroDES(d->fieldByName(QStringLiteral("TOTITENS")).asFloat()), NumeroDES(d->fieldByName(QStringLiteral("Valor")).asFloat()),
                          servicoTomado ? NumeroDES(AliquotaDoDES(q.Aliquota("DOCPAGIT", deduzido))) : QString(),
                          servicoTomado ? (q.RecolhidoPeloTomador(deduzido) ? QStringLiteral("1") : QStringLiteral("2")) : QString()};
            x += q.Parte(d->fieldByName(QStringLiteral("Pessoa")).value(), false);
            linhas << Linha('D', x);
        }
    }

    for (r->first(); !r->eof(); r->next()) {
        const QVariant numint = r->fieldByName(QStringLiteral("NUMINT")).value();
        const bool cancelado = Texto(*r, "SITPGTO") == u"C";
        // Kept apart from RecolhidoPeloTomador, used further down: the rate depends only on
        // whether an ISS payable exists, while the withheld field also needs ISS on the service
        // items.
        const bool retido = q.Retido(numint);
        auto servicos = q.Abrir(QStringLiteral("select sum(i.VALOR * i.QTDE) from DOCPAGIT i inner join REF r on r.Numref = i.NUMREF "
                                               "where i.NUMINT = :N and r.Tipo = 'S'"),
                                {numint});
        // The register's raw code with blank read as "1", not the translated code that Parte puts
        // in simples: "2" here is written as "1" in the record.
        const QString porte = Texto(*r, "TipoSimplesNacional").trimmed().isEmpty() ? QStringLiteral("1") : Texto(*r, "TipoSimplesNacional").trimmed();
        // With code "2" the rate is written only if the ISS was withheld, and with "3" it is left
        // at 0 even then.
        const bool semAliquota = cancelado || porte == u"3" || (porte == u"2" && !retido);
        QString simples;
        const QStringList prestador = q.Parte(r->fieldByName(QStringLiteral("Pessoa")).value(), false, true, &simples);
        // The entry date comes first, yet the document number takes its year from the issue date.
        // The total covers the whole document, the next amount its service items only.
        QStringList c{DDMMYYYY(Data(*r, "DATENT")),
                      DDMMYYYY(Data(*r, "DATAEMI")),
                      Texto(*r, "ModeloDES30"),
                      CodigoDaSerieDES(Texto(*r, "SERDOC")),
                      Texto(*r, "SubSerie"),
                      cancelado ? QStringLiteral("0") : Texto(*r, "SituaçãoResponsabilidade"),
                      cancelado ? QStringLiteral("0") : Texto(*r, "MotivoNãoRetenção"),
                      q.Cidade(r->fieldByName(QString::fromUtf8("CidadeIncidênciaISSQN")).value(),
                               r->fieldByName(QString::fromUtf8("EstadoIncidênciaISSQN")).value()),
                      q.RecolhidoPeloTomador(numint) ? QStringLiteral("1") : QStringLiteral("2"),
                      NumeroDoDocumentoDES(Texto(*r, "ModeloDES30"), Texto(*r, "NUMDOC"), Data(*r, "DATAEMI")),
                      NumeroDES(cancelado ? 0 : r->fieldByName(QStringLiteral("TOTITENS")).asFloat()),
                      NumeroDES(cancelado ? 0 : servicos->field(0).asFloat()),
                      NumeroDES(semAliquota ? 0 : AliquotaDoDES(q.Aliquota("DOCPAGIT", numint))),
                      simples};
        c += prestador;
        // A null Tomador still adds its 13 blanks, which keeps the place of service in position.
        c += q.Parte(r->fieldByName(QStringLiteral("Tomador")).value(), false);
        c << q.Cidade(r->fieldByName(QString::fromUtf8("CidadeLocalDaPrestação")).value(), r->fieldByName(QString::fromUtf8("EstadoLocalDaPrestação")).value())
          << q.Pais(r->fieldByName(QString::fromUtf8("PaisLocalDaPrestação")).value()) << QString() << QString();
        linhas << Linha('R', c);
    }
    return linhas;
}

void GravarDES(const QStringList &linhas, const QString &arquivo)
{
    QByteArray bytes;
    // The last line gets its CR LF too.
    for (const QString &l : linhas)
        bytes += TextoParaAnsi(l) + "\r\n";
    os::AtomicFile f(arquivo.trimmed());
    // The order matters: a failed open or a short write ends the test before commit, so an
    // incomplete content is never committed.
    if (!f.open() || f.write(bytes) != bytes.size() || !f.commit())
        throw EErro(QString::fromUtf8("Não foi possível gravar o arquivo '%1': %2").arg(arquivo.trimmed(), f.failure()));
}

}
