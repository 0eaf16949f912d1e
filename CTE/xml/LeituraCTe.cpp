/*
 * Gathers one transport document and the rows it points to into a DocumentoCTe, under column names
 * that the element tables then look up. LerDocumentoCTe puts a Leitor on the caller's connection,
 * and Ler follows the codes from the document to its place, branch, state and CFOP, stopping with
 * an empty result when one of them is missing. Past that point a missing row only leaves its
 * columns null, blank or at a default. The due dates come last, the document's own before its
 * instalments. The code runs selects alone and opens no transaction around them.
 */
#include "CTE/xml/LeituraCTe.h"

#include "nfe/xml/Decimal.h"
#include "nfe/xml/LeituraNfe_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"

#include <QDateTime>
#include <QVariantMap>

namespace cte {

namespace {

using nfe::Decimal;
using nfe::Registro;

std::vector<Registro> linhas(db::Connection &c, const QString &sql, const QVariantMap &valores = {})
{
    return nfe::LerRegistros(c, sql, valores);
}

// Fetches the first row whose key equals the value. A null or blank code gives none without a
// query, which lets lookups be chained on optional codes. The table and column names go into the
// SQL text, since a bound variable can stand only for a value; they must therefore be literals of
// this code, already quoted when accented.
std::optional<Registro> uma(db::Connection &c, const QString &tabela, const QString &chave, const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull() || valor.toString().trimmed().isEmpty())
        return std::nullopt;
    auto l = linhas(c, QStringLiteral("select * from %1 where %2 = :V").arg(tabela, chave), {{QStringLiteral("V"), valor}});
    if (l.empty())
        return std::nullopt;
    return std::move(l.front());
}

// A missing row and a missing column both give a null QVariant, so callers need not test the
// record first. A misspelt column name therefore passes silently as null.
QVariant v(const std::optional<Registro> &r, const char *coluna)
{
    const QVariant *x = r ? r->Achar(QString::fromUtf8(coluna)) : nullptr;
    return x ? *x : QVariant();
}
QString t(const std::optional<Registro> &r, const char *coluna) { return v(r, coluna).isNull() ? QString() : v(r, coluna).toString(); }
// For amounts that must always carry a number: null becomes zero, written with two decimals.
QString valor(const QVariant &x) { return Decimal::DeVariant(x.isNull() ? QVariant(0) : x).Texto(2); }
// Unlike valor, null stays an empty text here, so an unknown measure is not turned into zero.
QString natural(const QVariant &x) { return x.isNull() ? QString() : Decimal::DeVariant(x).TextoNatural(); }
// Keeps the day and drops the time; a null or unreadable date gives an empty text.
QString data(const QVariant &x)
{
    const QDateTime d = nfe::leitura::LerDataHora(x);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Holds the connection for one reading, so that the lookups by name and the party columns can
// share it.
class Leitor {
public:
    Leitor(db::Connection &c) : c_(c) {}

    QString municipio(const QString &cidade, const QString &uf)
    {
        if (cidade.trimmed().isEmpty() || uf.trimmed().isEmpty())
            return {};
        // The ordering makes the choice repeatable: if the name occurs twice in one state, the
        // lowest code is taken. A city not found gives an empty text, not an error.
        auto l = linhas(c_, QStringLiteral("select \"CódigoIBGE\" from \"Municípios\" where Cidade = :C and UF = :U order by \"CódigoIBGE\""),
                        {{QStringLiteral("C"), cidade.trimmed()}, {QStringLiteral("U"), uf.trimmed()}});
        return l.empty() ? QString() : l.front().Texto(QStringLiteral("CódigoIBGE"));
    }
    QString pais(const QString &nome)
    {
        if (nome.trimmed().isEmpty())
            return {};
        auto l = linhas(c_, QStringLiteral("select \"Código\" from \"País\" where Nome = :N"), {{QStringLiteral("N"), nome.trimmed()}});
        return l.empty() ? QString() : l.front().Texto(QStringLiteral("Código"));
    }
    // The columns of one party: `sufixo` "Rem", "dest" or "Toma".
    void parte(Registro &m, const std::optional<Registro> &p, const QString &s)
    {
        // The document number is used as stored, and its length decides what follows: exactly 11
        // characters mean a person, whose state registration becomes ISENTO. A punctuated number
        // would not have that length.
        const QString doc = t(p, "CGCCPF");
        // The suffix goes at the end of the name: "xLgr" with "Rem" defines xLgrRem, the column
        // that kRem names. Changing a name here means changing the row that reads it. When the
        // party is missing the columns are still defined, with the number as S/N.
        auto d = [&](const char *nome, const QVariant &x) { m.Definir(QString::fromUtf8(nome) + s, x); };
        d("CNPJ", doc);
        d("IE", doc.size() == 11 ? QVariant(QStringLiteral("ISENTO")) : v(p, "INSCEST"));
        d("xNome", t(p, "NOMECAD").trimmed());
        d("xFant", t(p, "IDENT").trimmed());
        d("fone", v(p, "TELEFONE"));
        d("xLgr", v(p, "ENDERECO"));
        d("nro", v(p, "NUMERO").isNull() ? QVariant(QStringLiteral("S/N")) : v(p, "NUMERO"));
        d("xCpl", v(p, "COMPLEMENTO"));
        d("xBairro", v(p, "BAIRRO"));
        const QString uf = t(p, "ESTADO");
        // A party abroad has no municipality code to look up, so the column stays null for "EX";
        // the tables give that case a source of its own.
        d("cMun", !uf.trimmed().isEmpty() && uf != u"EX" ? QVariant(municipio(t(p, "CIDADE"), uf)) : QVariant());
        d("xMun", v(p, "CIDADE"));
        d("CEP", v(p, "CEP"));
        d("UF", v(p, "ESTADO"));
        d("cPais", pais(t(p, "PAIS")));
        d("xPais", v(p, "PAIS"));
        d("email", v(p, "EMAIL"));
    }

    DocumentoCTe Ler(qint64 numint, qint64 numdoc, const QString &serieDada)
    {
        DocumentoCTe r;
        // Each lookup takes its code from the row before it, so the order is fixed: document,
        // place, branch, state. One missing link makes the later ones empty too.
        const auto doc = uma(c_, QStringLiteral("DOCREC"), QStringLiteral("NUMINT"), numint);
        const auto local = doc ? uma(c_, QStringLiteral("LOCAL"), QStringLiteral("LOCAL"), v(doc, "LOCAL")) : std::nullopt;
        const auto filial = local ? uma(c_, QStringLiteral("FILIAL"), QStringLiteral("FILIAL"), v(local, "FILIAL")) : std::nullopt;
        // the branch's state is joined, not looked up: a state missing from the table gives no row
        const auto estado = filial ? uma(c_, QStringLiteral("Estados"), QStringLiteral("Estado"), t(filial, "ESTADO").trimmed()) : std::nullopt;
        const auto codfis = doc ? uma(c_, QStringLiteral("CODFIS"), QStringLiteral("CODFIS"), v(doc, "CODFIS")) : std::nullopt;
        // Movimento is still unset here and both lists are empty, which is how the caller learns
        // that the document cannot be used.
        if (!doc || !filial || !estado || !codfis)
            return r;
        auto pe = linhas(c_, QStringLiteral("select * from PEMPRESA"));
        // The company row is optional, as it only backs up the root of the CNPJ below.
        const std::optional<Registro> pempresa = pe.empty() ? std::nullopt : std::optional<Registro>(pe.front());
        Registro m;
        auto d = [&](const char *nome, const QVariant &x) { m.Definir(QString::fromUtf8(nome), x); };
        const QDateTime emissao = nfe::leitura::LerDataHora(v(doc, "DATAEMI"));
        // The series comes from the argument alone, blank counting as "0"; the stored SERDOC
        // serves only the due-date numbers.
        const QString serie = serieDada.trimmed().isEmpty() ? QStringLiteral("0") : serieDada.trimmed();
        // The document's own number wins; null or zero means that it has none yet, and the
        // caller's is taken.
        const qint64 numero = v(doc, "NUMDOC").isNull() || v(doc, "NUMDOC").toLongLong() == 0 ? numdoc : v(doc, "NUMDOC").toLongLong();
        d("Ano", emissao.isValid() ? emissao.toString(QStringLiteral("yy")) : QString());
        d("Mes", emissao.isValid() ? emissao.toString(QStringLiteral("MM")) : QString());
        // The key needs fixed widths, so series "1" becomes "001" and number 1234 becomes
        // "000001234". The padding never cuts a longer value. The plain forms go to serie and nCT
        // below.
        d("SerieChave", serie.rightJustified(3, u'0'));
        d("Numero", QString::number(numero).rightJustified(9, u'0'));
        const QString ufFilial = t(filial, "ESTADO").trimmed();
        // the table's own code where the company keeps one, else the state's fixed code
        QString cUF = t(estado, "Código IBGE").trimmed();
        if (cUF.isEmpty())
            cUF = t(estado, "CódigoIBGE").trimmed();
        d("cUF", cUF.isEmpty() ? nfe::leitura::CodigoIBGEDoEstado(ufFilial) : cUF);
        // The CNPJ is root plus establishment: "12345678" and "000199" give "12345678000199". A
        // branch without its own root takes the first eight characters of the company's number.
        QString raiz = t(filial, "RaizCNPJ").trimmed();
        if (raiz.isEmpty())
            raiz = t(pempresa, "CGC").left(8);
        d("CNPJ", raiz + t(filial, "ESTAB").trimmed());
        d("CFOP", v(doc, "CODFIS"));
        const QString natureza = t(doc, "NaturezaOperação").trimmed();
        // The text typed on the document goes before the CFOP's description, and either is cut at
        // 60 characters.
        d("natOp", (natureza.isEmpty() ? t(codfis, "DESCCOD") : natureza).left(60));
        const QString sit = t(doc, "SITPGTO").trimmed();
        // "P" gives 1 and "Q" gives 0; any other value, blank included, gives 2.
        d("forPag", sit == u"P" ? QStringLiteral("1") : sit == u"Q" ? QStringLiteral("0") : QStringLiteral("2"));
        d("serie", serie);
        d("nCT", QString::number(numero));
        d("dhEmi", emissao.isValid() ? emissao.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString());
        d("tpImp", v(filial, "TipoImpressãoDanfe"));
        d("tpAmb", v(filial, "AmbienteNfe20"));
        d("cMunEnv", municipio(t(filial, "CIDADE"), ufFilial));
        d("xMunEnv", t(filial, "CIDADE").trimmed());
        d("UFEnv", v(filial, "ESTADO"));
        d("cMunIni", municipio(t(doc, "LOCCOLETA"), t(doc, "UFColeta")));
        d("xMunIni", t(doc, "LOCCOLETA").trimmed());
        d("UFIni", v(doc, "UFColeta"));
        d("cMunFim", municipio(t(doc, "LOCENTREGA"), t(doc, "UFEntrega")));
        d("xMunFim", t(doc, "LOCENTREGA").trimmed());
        d("UFFim", v(doc, "UFEntrega"));
        const QString toma = t(doc, "TomadorCTE").trimmed();
        d("toma", v(doc, "TomadorCTE"));
        // the emitter
        d("IE", v(filial, "INCEST"));
        d("xNome", t(filial, "DESCFIL").trimmed());
        d("xLgr", t(filial, "ENDERECO").trimmed());
        d("nro", v(filial, "NUMERO").isNull() ? QStringLiteral("S/N") : t(filial, "NUMERO"));
        d("xcpl", v(filial, "COMPLEMENT"));
        d("xBairro", v(filial, "BAIRRO"));
        d("cMun", municipio(t(filial, "CIDADE"), ufFilial));
        d("xMun", t(filial, "CIDADE").trimmed());
        d("CEP", v(filial, "CEP"));
        d("UF", v(filial, "ESTADO"));
        d("fone", v(filial, "TELEFONE"));
        parte(m, uma(c_, QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(doc, "REMETENTE")), QStringLiteral("Rem"));
        parte(m, uma(c_, QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(doc, "DESTINAT")), QStringLiteral("dest"));
        // Only these three codes name a registration. For any other the Toma columns are still
        // defined, but from no row, so those of an earlier party cannot be mistaken for them.
        const char *tomador = toma == u"0" ? "REMETENTE" : toma == u"3" ? "DESTINAT" : toma == u"4" ? "CONSIGNAT" : nullptr;
        parte(m, tomador ? uma(c_, QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(doc, tomador)) : std::nullopt, QStringLiteral("Toma"));
        // the service's value and its ICMS
        const Decimal lcto = Decimal::DeVariant(v(doc, "VALORLCTO").isNull() ? QVariant(0) : v(doc, "VALORLCTO"));
        const Decimal stinc = Decimal::DeVariant(v(doc, "ICMSSTINC").isNull() ? QVariant(0) : v(doc, "ICMSSTINC"));
        // The total of the service includes the ICMSSTINC amount while the amount to receive
        // leaves it out: 1000.00 with 120.00 gives vTPrest 1120.00 and vRec 1000.00.
        d("vTPrest", (lcto + stinc).Texto(2));
        d("vRec", lcto.Texto(2));
        const QVariant unit = v(doc, "VALUNITRP"), peso = v(doc, "PESOLIQ");
        // Weight freight is unit price times net weight, so 0.25 by 10000 gives 2500.00. With
        // either factor null the product is unknown and 0.00 is written.
        d("Frete", unit.isNull() || peso.isNull() ? QStringLiteral("0.00") : (Decimal::DeVariant(unit) * Decimal::DeVariant(peso)).Texto(2));
        d("Pedagio", valor(v(doc, "PEDAGIO")));
        d("Seguro", valor(v(doc, "SEGURO")));
        d("Outros", valor(v(doc, "DESPESAS")));
        d("CST", v(doc, "CST_ICMS"));
        d("vBC", valor(v(doc, "BASECALC")));
        d("pICMS", valor(v(doc, "ALIQICMS")));
        d("vICMS", valor(v(doc, "ICM")));
        // Null is kept as null, not made 0.00 like its neighbours, because CST 20 without a
        // reduction has to be refused and a zero would hide that.
        d("pRedBC", v(doc, "ReduçãoBaseCTE").isNull() ? QVariant() : QVariant(valor(v(doc, "ReduçãoBaseCTE"))));
        // The same three stored amounts are given again under the names of the CST 60 group; the
        // CST decides which set is read.
        d("vBCSTRet", valor(v(doc, "BASECALC")));
        d("vICMSSTRet", valor(v(doc, "ICM")));
        d("pICMSSTRet", valor(v(doc, "ALIQICMS")));
        d("vCred", valor(v(doc, "ICMSSTINC")));
        const auto obs = uma(c_, QStringLiteral("OBSERV"), QStringLiteral("CODOBS"), v(doc, "CODOBS"));
        d("infAdFisco", t(obs, "DESCOBS").isEmpty() ? QString() : t(obs, "DESCOBS") + u' ');
        // cargo, insurance, road modal
        d("vCarga", valor(v(doc, "VALMERCTRP")));
        d("proPred", v(doc, "ProdutoPredominanteCTE"));
        d("xOutCat", v(doc, "NATUREZA"));
        d("cUnid", v(doc, "UnidadeMedidaCTE"));
        d("tpMed", v(doc, "ESPECIE"));
        d("qCarga", Decimal::DeVariant(v(doc, "QTDETRP").isNull() ? QVariant(0) : v(doc, "QTDETRP")).Texto(4));
        d("NUMINT", numint);
        d("xSeg", v(filial, "SeguradoraCTE"));
        d("nApol", v(filial, "ApóliceCTE"));
        d("RNTRC", v(filial, "RNTRCCTE"));
        d("dPrev", data(v(doc, "PrevisaoChegada")));
        // Vehicle, owner and carrier form a second chain, but here a missing link does not stop
        // the reading. The table name carries its own quotes because uma puts it into the SQL as
        // it is.
        const auto veiculo = uma(c_, QStringLiteral("\"Veículo\""), QStringLiteral("\"Veículo\""), v(doc, "Veículo"));
        const auto dono = veiculo ? uma(c_, QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(veiculo, "Proprietário")) : std::nullopt;
        const auto transp = dono ? uma(c_, QStringLiteral("TRANSPORTADORA"), QStringLiteral("Transportadora"), v(dono, "NUMCAD")) : std::nullopt;
        d("cInt", v(doc, "Veículo"));
        d("RENAVAM", v(veiculo, "Renavam"));
        d("Tara", natural(v(veiculo, "Tara")));
        d("capKG", natural(v(veiculo, "CapKg")));
        d("capM3", natural(v(veiculo, "capM3")));
        d("tpVeic", v(veiculo, "tpVeic"));
        d("tpCar", v(veiculo, "tpCar"));
        // What was typed on the document goes before the vehicle's record. Plate and state are
        // decided apart, so one may come from each.
        d("Placa", t(doc, "PLACA").trimmed().isEmpty() ? v(veiculo, "Placa") : v(doc, "PLACA"));
        d("UFVeic", t(doc, "UFPLACA").trimmed().isEmpty() ? v(veiculo, "UFPlaca") : v(doc, "UFPLACA"));
        // a third party's vehicle by its owner code alone, found in the registrations or not
        d("tpProp", t(veiculo, "Proprietário").trimmed().isEmpty() ? QStringLiteral("P") : QStringLiteral("T"));
        // The kind as registered, not a tpRod code; TpRodDoTipo holds that mapping.
        d("TipoVeiculo", v(veiculo, "Tipo"));
        const QString docDono = t(dono, "CGCCPF");
        // At most one of the two columns is filled, by length, so kProp can list both and write
        // just the one that has a value. The state registration goes with a 14-character number
        // only.
        d("CPFProp", docDono.size() == 11 ? QVariant(docDono) : QVariant());
        d("CNPJProp", docDono.size() == 14 ? QVariant(docDono) : QVariant());
        d("RNTRCProp", v(transp, "RNTRC"));
        d("xNomeProp", v(dono, "NOMECAD"));
        d("IEProp", docDono.size() == 14 ? v(dono, "INSCEST") : QVariant());
        d("UFProp", v(dono, "ESTADO"));
        d("tpProprietário", v(transp, "tpProp"));
        const auto moto = uma(c_, QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(doc, "CodMotorista"));
        d("xNomeMoto", v(moto, "NOMECAD"));
        d("CPFMoto", v(moto, "CGCCPF"));
        d("nONU", v(doc, "ONUCTE"));
        d("xNomeAE", v(doc, "NomeAECTE"));
        d("xClaRisco", v(doc, "ClasseRiscoCTE"));
        d("qTotProd", v(doc, "QtdeTotalCTE"));
        d("Sitpgto", v(doc, "SITPGTO"));
        // The record is moved out, so no column may be defined on m after this line.
        r.Movimento = std::move(m);

        r.NotasTransportadas = linhas(c_, QStringLiteral("select ChaveNFE from docori where NUMINT = :N order by ID"), {{QStringLiteral("N"), numint}});
        // the document's own due date, then its instalments
        const QString nDoc = QString::number(v(doc, "NUMDOC").isNull() ? 0 : v(doc, "NUMDOC").toLongLong()) + t(doc, "SERDOC").trimmed();
        // Each due date keeps its amount twice, with two decimals in vDup and in its natural form
        // in ValorDup; a null amount gives "0.00" and "0".
        auto dup = [&](const QString &n, const QVariant &valorDup, const QVariant &venc) {
            Registro x;
            x.Definir(QStringLiteral("nDup"), n);
            x.Definir(QStringLiteral("vDup"), valor(valorDup));
            x.Definir(QStringLiteral("ValorDup"), valorDup.isNull() ? QStringLiteral("0") : Decimal::DeVariant(valorDup).TextoNatural());
            x.Definir(QStringLiteral("dVenc"), data(venc));
            r.Vencimentos.push_back(std::move(x));
        };
        dup(nDoc, v(doc, "VALOR"), v(doc, "DATAVENC"));
        for (const auto &p : linhas(c_, QStringLiteral("select NUMDOC, SERDOC, VALOR, DATAVENC from DOCRECVC where NUMINT = :N order by DATAVENC"),
                                    {{QStringLiteral("N"), numint}})) {
            // An instalment without a number of its own carries the document's, while its series
            // is always its own.
            const QString n = p.Bruto(QStringLiteral("NUMDOC")).trimmed().isEmpty() ? QString::number(v(doc, "NUMDOC").toLongLong())
                                                                                     : p.Texto(QStringLiteral("NUMDOC"));
            dup(n + p.Texto(QStringLiteral("SERDOC")), p.Valor(QStringLiteral("VALOR")), p.Valor(QStringLiteral("DATAVENC")));
        }
        return r;
    }

private:
    // Borrowed, not owned: the connection must outlive the reader, which here lasts for a single
    // call.
    db::Connection &c_;
};

}

DocumentoCTe LerDocumentoCTe(db::Connection &empresa, qint64 numint, qint64 numdoc, const QString &serie)
{
    return Leitor(empresa).Ler(numint, numdoc, serie);
}

} // namespace cte
