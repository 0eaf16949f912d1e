/*
 * Turns the database rows of one service invoice into the named values the DPS builder takes.
 * Small helpers read single rows and make a missing row, column or null come out as an empty text
 * or a zero, so the main reading can chain lookups without testing each link. It goes from the
 * document to its place, its branch and its client, then to the items, writing the values into one
 * record. That record is handed over at the very end, so a return before that leaves the result
 * without `Movimento`.
 */
#include "NFSENacional/xml/LeituraDPS.h"

#include "nfe/xml/Decimal.h"
#include "nfe/xml/LeituraNfe_p.h"
#include "nfe/xml/Registro.h"

#include <QVariantMap>

namespace nfsenacional {

namespace {

using nfe::Decimal;
using nfe::Registro;

// A blank key answers with no row and runs no query, which lets a lookup be fed the result of one
// that found nothing. The table and key names become part of the SQL text and must be fixed names
// from the code; the value alone goes as a parameter.
std::optional<Registro> uma(db::Connection &c, const QString &tabela, const QString &chave, const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull() || valor.toString().trimmed().isEmpty())
        return std::nullopt;
    auto l = nfe::LerRegistros(c, QStringLiteral("select * from %1 where %2 = :V").arg(tabela, chave), {{QStringLiteral("V"), valor}});
    if (l.empty())
        return std::nullopt;
    return std::move(l.front());
}

// A missing row and a missing column both give an invalid variant, so callers see one single "no
// value" case.
QVariant v(const std::optional<Registro> &r, const char *coluna)
{
    const QVariant *x = r ? r->Achar(QString::fromUtf8(coluna)) : nullptr;
    return x ? *x : QVariant();
}
QString t(const std::optional<Registro> &r, const char *coluna) { return v(r, coluna).isNull() ? QString() : v(r, coluna).toString().trimmed(); }
// Null or missing counts as 0, so an item without deductions leaves its total untouched.
Decimal n(const Registro &r, const char *coluna)
{
    const QVariant *x = r.Achar(QString::fromUtf8(coluna));
    return Decimal::DeVariant(!x || x->isNull() ? QVariant(0) : *x);
}

QString digitos(const QString &s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// Both city and state are needed, as the same city name may exist in several states. The order by
// code makes the choice repeatable if more than one row matches.
QString municipio(db::Connection &c, const QString &cidade, const QString &uf)
{
    if (cidade.isEmpty() || uf.isEmpty())
        return {};
    auto l = nfe::LerRegistros(c, QStringLiteral("select \"CódigoIBGE\" from \"Municípios\" where Cidade = :C and UF = :U order by \"CódigoIBGE\""),
                               {{QStringLiteral("C"), cidade}, {QStringLiteral("U"), uf}});
    return l.empty() ? QString() : l.front().Texto(QStringLiteral("CódigoIBGE"));
}

} // namespace

bool EhNotaDeServico(const QString &tipo) { return Registro::Normalizar(tipo.trimmed()) == Registro::Normalizar(QStringLiteral("Nota de Serviço")); }

DocumentoDPS LerDocumentoDPS(db::Connection &c, qint64 numint, const QTimeZone &fuso)
{
    DocumentoDPS r;
    const auto doc = uma(c, QStringLiteral("DOCREC"), QStringLiteral("NUMINT"), numint);
    if (!doc || !EhNotaDeServico(t(doc, "TIPO")))
        return r;
    const auto local = uma(c, QStringLiteral("LOCAL"), QStringLiteral("LOCAL"), v(doc, "LOCAL"));
    const auto filial = local ? uma(c, QStringLiteral("FILIAL"), QStringLiteral("FILIAL"), v(local, "FILIAL")) : std::nullopt;
    if (!filial)
        return r;
    // The first row of PEMPRESA serves solely as the fallback for the root of the CNPJ.
    const auto pe = nfe::LerRegistros(c, QStringLiteral("select * from PEMPRESA"));
    const std::optional<Registro> pempresa = pe.empty() ? std::nullopt : std::optional<Registro>(pe.front());
    const auto cliente = uma(c, QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(doc, "CLIENTE"));

    Registro m;
    auto d = [&](const char *nome, const QVariant &x) { m.Definir(QString::fromUtf8(nome), x); };
    const QDateTime emissao = nfe::leitura::LerDataHora(v(doc, "DATAEMI"));
    d("tpAmb", t(filial, "AmbienteNFSe").isEmpty() ? QStringLiteral("2") : t(filial, "AmbienteNFSe"));
    d("dhEmi", nfe::leitura::DataHoraNoLeiaute(emissao, fuso));
    d("dCompet", nfe::leitura::DataNoLeiaute(emissao));
    // A series is reduced to its digits: "A1" gives "1", and one with no digits at all also
    // becomes "1".
    const QString serie = digitos(t(doc, "SERDOC"));
    d("serie", serie.isEmpty() ? QStringLiteral("1") : serie);
    // the DPS is numbered by the document's internal number: one DPS per invoice, never reused
    d("nDPS", QString::number(numint));
    const QString ufFilial = t(filial, "ESTADO");
    const QString cidadeFilial = municipio(c, t(filial, "CIDADE"), ufFilial);
    d("cLocEmi", cidadeFilial);
    QString raiz = t(filial, "RaizCNPJ");
    // The branch's own root wins; the first 8 characters of the company's CGC stand in for a blank
    // one. ESTAB then completes the number.
    if (raiz.isEmpty())
        raiz = t(pempresa, "CGC").left(8);
    d("CNPJPrest", digitos(raiz + t(filial, "ESTAB")));
    d("IMPrest", t(filial, "InscriçãoMunicipal"));
    d("fonePrest", digitos(t(filial, "TELEFONE")));
    // 1 not opting, 3 ME/EPP: the branch's Simples Nacional option
    d("opSimpNac", t(filial, "OptanteSimplesNacional").compare(u"S", Qt::CaseInsensitive) == 0 ? QStringLiteral("3") : QStringLiteral("1"));
    d("regEspTrib", QStringLiteral("0"));
    // The length decides the kind: 14 digits fill the CNPJ, 11 the CPF, and any other length
    // leaves both empty, so the two are never filled together.
    const QString docToma = digitos(t(cliente, "CGCCPF"));
    d("CNPJToma", docToma.size() == 14 ? docToma : QString());
    d("CPFToma", docToma.size() == 11 ? docToma : QString());
    d("xNomeToma", t(cliente, "NOMECAD"));
    const QString ufToma = t(cliente, "ESTADO");
    // A taker with state "EX" has no municipality looked up.
    d("cMunToma", ufToma == u"EX" ? QString() : municipio(c, t(cliente, "CIDADE"), ufToma));
    d("CEPToma", digitos(t(cliente, "CEP")));
    d("xLgrToma", t(cliente, "ENDERECO"));
    d("nroToma", t(cliente, "NUMERO").isEmpty() ? QStringLiteral("S/N") : t(cliente, "NUMERO"));
    d("xCplToma", t(cliente, "COMPLEMENTO"));
    d("xBairroToma", t(cliente, "BAIRRO"));
    d("foneToma", digitos(t(cliente, "TELEFONE")));
    d("emailToma", t(cliente, "EMAIL"));
    d("cLocPrestacao", cidadeFilial);
    d("IssRetido", t(doc, "RetemIss"));

    // the items: the service's total and the ISS over its base; the national code from the first
    // item's service of the list ("0107" is "010701": item, sub-item, no breakdown)
    const auto itens = nfe::LerRegistros(c, QString::fromUtf8("select i.QTDE, i.VALOR, i.ISS, i.[DeduçõesISS] as Deducoes, r.IDENT, r.[ItemListaServiço] as Item "
                                                              "from DOCRECIT i left join REF r on r.NUMREF = i.NUMREF where i.NUMINT = :N order by i.ID_ITEM"),
                                         {{QStringLiteral("N"), numint}});
    for (const Registro &it : itens) {
        // The total is rounded before the deductions come off: 3 x 3.333 = 9.999 becomes 10.00,
        // and with 1.50 deducted the base is 8.50.
        const Decimal total = (n(it, "QTDE") * n(it, "VALOR")).Arredondado(2);
        Registro item;
        item.Definir(QStringLiteral("Descricao"), it.Texto(QStringLiteral("IDENT")));
        item.Definir(QStringLiteral("Valor"), total.Texto(2));
        item.Definir(QStringLiteral("BaseCalculo"), (total - n(it, "Deducoes")).Texto(2));
        item.Definir(QStringLiteral("ValorIss"), n(it, "ISS").Texto(2));
        r.Itens.push_back(std::move(item));
    }
    // The query's order by ID_ITEM fixes which item is first. A code such as "01.07" becomes
    // "0107" and then "010701"; one without exactly 4 digits leaves the value empty.
    const QString itemLista = itens.empty() ? QString() : digitos(itens.front().Texto(QStringLiteral("Item")));
    d("cTribNac", itemLista.size() == 4 ? itemLista + QStringLiteral("01") : QString());
    r.Movimento = std::move(m);
    return r;
}

} // namespace nfsenacional
