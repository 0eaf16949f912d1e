// The rows of a layout 2.00 invoice read from the company: the document query's columns, the
// items, the referenced documents and the instalments, each value formatted as the layout
// wants it (amounts with a point and fixed places, dates year-month-day).
#include "nfe/v2/ConstrutorNfeV2.h"
#include "nfe/v2/TiposNfeV2.h"
#include "nfe/xml/LeituraNfe_p.h"
#include "tributos/DigitoNFe.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace nfe::v2 {

namespace {

using Linha = std::optional<Registro>;

// A name with accents folded once: the items ask for the same few names a thousand times.
const QString &Dobrado(const char *coluna)
{
    // by the name's address, its text checked: a name written in the program has one address
    thread_local std::unordered_map<const char *, std::pair<std::string, QString>> dobrados;
    auto it = dobrados.find(coluna);
    // The stored copy is compared because a buffer that is not a literal may hold another name at
    // the same address later; the entry is then replaced.
    if (it == dobrados.end() || it->second.first != coluna)
        it = dobrados.insert_or_assign(coluna, std::pair{std::string(coluna), Registro::Normalizar(QString::fromUtf8(coluna))}).first;
    return it->second.second;
}

// Plain ASCII names go straight to the row, and only accented ones pay for the folding. A column
// the row does not have reads the same as a null one, so a misspelt name raises no error and
// simply yields nothing.
QVariant v(const Registro &r, const char *coluna)
{
    bool ascii = true;
    for (const char *c = coluna; *c && ascii; ++c)
        ascii = uchar(*c) < 0x80;
    const QVariant *x = ascii ? r.Achar(coluna) : r.Achar(Dobrado(coluna));
    return x ? *x : QVariant();
}
// A row that was not found reads as null in every column, which lets the code below chain lookups
// without testing each one.
QVariant v(const Linha &r, const char *coluna) { return r ? v(*r, coluna) : QVariant(); }
bool nulo(const QVariant &x) { return !x.isValid() || x.isNull(); }
// The text as the column holds it (null empty), and trimmed.
QString b(const Linha &r, const char *coluna) { return Registro::TextoDoValor(v(r, coluna)); }
QString t(const Linha &r, const char *coluna) { return Aparar(b(r, coluna)); }
Decimal n(const Linha &r, const char *coluna) { return Decimal::DeVariant(v(r, coluna)); }
// "amount n": null as 0, exactly n places.
QString A(const Decimal &d, int casas) { return d.Texto(casas); }
QString A(const Linha &r, const char *coluna, int casas) { return n(r, coluna).Texto(casas); }
// A decimal that stays null when the column is.
QVariant AouNulo(const Linha &r, const char *coluna, int casas)
{
    // Null stays null and so remains distinct from zero: 5 with two places gives "5.00", a null
    // column gives no value.
    return nulo(v(r, coluna)) ? QVariant() : QVariant(n(r, coluna).Texto(casas));
}
QVariant nuloSeVazio(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QString data(const QVariant &x)
{
    const QDateTime d = leitura::LerDataHora(x);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
QString hora(const QVariant &x)
{
    const QDateTime d = leitura::LerDataHora(x);
    return d.isValid() ? d.toString(QStringLiteral("HH:mm:ss")) : QString();
}
QString aamm(const QVariant &x)
{
    // Year and month in two digits each: 15 March 2012 gives "1203".
    const QDateTime d = leitura::LerDataHora(x);
    return d.isValid() ? d.toString(QStringLiteral("yyMM")) : QString();
}
// A rate as the number the item and the document are compared by.
double dbl(const Linha &r, const char *coluna)
{
    const QVariant x = v(r, coluna);
    return nulo(x) ? 0.0 : x.toDouble();
}
// Drops any decimal places a numeric column brings along: 1234.00 gives "1234", null gives an
// empty text.
QString inteiroComoTexto(const QVariant &x) { return nulo(x) ? QString() : Decimal::DeVariant(x).Arredondado(0).Texto(0); }

// Reads one document, once. It keeps references to the connection and the request, so both must
// outlive it, and Ler moves the result out, so it cannot be called a second time on the same
// object.
class Leitor {
public:
    Leitor(db::Connection &c, const PedidoNfeV2 &p) : c_(c), p_(p) {}
    DadosNfeV2 Ler();

private:
    Linha um(const QString &sql, const QVariantMap &valores = {})
    {
        // Only the first row counts; a query that may return several needs its own order for the
        // answer to be stable.
        auto l = LerRegistros(c_, sql, valores);
        if (l.empty())
            return std::nullopt;
        return std::move(l.front());
    }
    // First row of a table by one key column, remembered for the life of the reader. Table and
    // column names are pasted into the statement, so they must be names written in the program;
    // the value is bound as a parameter.
    Linha por(const QString &tabela, const QString &chave, const QVariant &valor)
    {
        // A null or blank key finds nothing and costs no query.
        if (nulo(valor) || Aparar(valor.toString()).isEmpty())
            return std::nullopt;
        // The separator keeps the three parts apart, so that "AB" with "C" and "A" with "BC" do
        // not share an entry. The value is trimmed here, so keys that differ only by surrounding
        // blanks share one.
        const QString k = tabela + u'\x1f' + chave + u'\x1f' + Aparar(valor.toString());
        auto it = cache_.find(k);
        if (it != cache_.end())
            return it->second;
        auto r = um(QStringLiteral("select * from %1 where %2 = :V").arg(tabela, chave), {{QStringLiteral("V"), valor}});
        // A row that was not found is remembered too, so a missing product repeated over many
        // items is asked for once.
        cache_.emplace(k, r);
        return r;
    }
    // IBGE code of a city, needing both name and state, since the same name exists in several
    // states. An empty answer is remembered like any other.
    QString municipio(const QString &cidade, const QString &uf)
    {
        if (cidade.isEmpty() || uf.isEmpty())
            return {};
        const QString k = cidade + u'|' + uf;
        if (auto it = municipios_.find(k); it != municipios_.end())
            return it.value();
        // The order makes the choice stable when a city is registered more than once: the lowest
        // code wins.
        const auto r = um(QStringLiteral("select \"CódigoIBGE\" from \"Municípios\" where Cidade = :C and UF = :U order by \"CódigoIBGE\""),
                          {{QStringLiteral("C"), cidade}, {QStringLiteral("U"), uf}});
        const QString codigo = t(r, "CódigoIBGE");
        municipios_.insert(k, codigo);
        return codigo;
    }
    QString pais(const QString &nome)
    {
        return nome.isEmpty() ? QString() : t(um(QStringLiteral("select \"Código\" from \"País\" where Nome = :N"), {{QStringLiteral("N"), nome}}), "Código");
    }
    QString ibgeDoEstado(const QString &uf)
    {
        const QString codigo = t(por(QStringLiteral("Estados"), QStringLiteral("Estado"), uf), "Código IBGE");
        // The company's own table of states comes first; the built-in list only fills in when the
        // row or its code is missing.
        return codigo.isEmpty() ? leitura::CodigoIBGEDoEstado(uf) : codigo;
    }
    // First part of the CNPJ, completed by the caller with the ESTAB column. A branch without its
    // own root takes the first 8 characters of the company's CGC, so pempresa_ must be loaded
    // before this is called.
    QString raiz(const Linha &filial) const
    {
        const QString r = t(filial, "RaizCNPJ");
        return r.isEmpty() ? t(pempresa_, "CGC").left(8) : r;
    }
    void identificacao();
    void emitente();
    void destinatario();
    void totais();
    void transporte();
    void importacao();
    void itens();
    Registro item(const Registro &it);
    Registro itemComplementar();
    void referencias();
    Registro referenciaDeSaida(const QVariant &numint);
    void vencimentos();
    // Sets one column of the document row under construction. The names are UTF-8 literals, many
    // of them accented, hence the conversion.
    void d(const char *coluna, const QVariant &valor) { m_.Definir(QString::fromUtf8(coluna), valor); }

    db::Connection &c_;
    const PedidoNfeV2 &p_;
    DadosNfeV2 r_;
    // The document row being filled by d(). Ler moves it into the result before the items are
    // read, so the steps after that must work from doc_ and not from here.
    Registro m_;
    bool receber_ = true;
    QString tabela_;
    // the document's kind as stored, and as the list shows it (the reference source)
    TipoNaNfeV2 gravado_, listado_;
    Linha doc_, local_, filial_, pempresa_, codfis_, cadastro_, cliente_, fornec_, localDestino_, filialDestino_, transportador_,
        transportadora_;
    std::map<QString, Linha> cache_;
    QHash<QString, QString> municipios_;
    // the document's item rows by their key, components too, read once
    std::vector<Registro> linhasDosItens_;
    // the first item written: the later ones fill its places
    std::optional<Registro> molde_;
    // Names in the order the first item set them, and beside them their positions in the row. They
    // are compared by address, which works because each call site passes the same literal every
    // time.
    std::vector<const char *> nomesDoItem_;
    std::vector<std::pair<const char *, int>> lugares_;
};

// Loads the document and the rows around it, then fills the result in a fixed order. The chain
// document, LOCAL, FILIAL must be read in that sequence, since each row gives the key of the next;
// a missing link just leaves the later ones empty.
DadosNfeV2 Leitor::Ler()
{
    // Any table name other than DOCREC is treated as DOCPAG. From here on receber_ true means an
    // output document and false an input one.
    receber_ = p_.Tabela.compare(QStringLiteral("DOCREC"), Qt::CaseInsensitive) == 0;
    tabela_ = receber_ ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    doc_ = um(QStringLiteral("select * from %1 where NUMINT = :N").arg(tabela_), {{QStringLiteral("N"), p_.Numint}});
    local_ = por(QStringLiteral("LOCAL"), QStringLiteral("LOCAL"), v(doc_, "LOCAL"));
    filial_ = por(QStringLiteral("FILIAL"), QStringLiteral("FILIAL"), v(local_, "FILIAL"));
    codfis_ = por(QStringLiteral("CODFIS"), QStringLiteral("CODFIS"), v(doc_, "CODFIS"));
    pempresa_ = um(QStringLiteral("select * from PEMPRESA"));
    const QVariant pessoa = v(doc_, receber_ ? "CLIENTE" : "FORNECEDOR");
    cadastro_ = por(QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), pessoa);
    // the document query joins these without an outer join: without them it has no row
    r_.Encontrado = doc_ && local_ && filial_ && codfis_ && (receber_ || cadastro_);
    // Leaves with Encontrado false and everything else empty. An output document passes without a
    // person in CADASTRO, in which case the recipient's columns come out blank; an input one does
    // not.
    if (!r_.Encontrado)
        return std::move(r_);
    // Two views of the kind that may differ. The stored one decides direction, purpose, zero
    // totals and zeroed quantities; the one the request brings decides between the single
    // complementary item and the stored rows, and where the references come from.
    gravado_ = TipoNaNfeV2De(tabela_, t(doc_, "TIPO"), receber_ && !nulo(v(doc_, "DocSaidaEstornado")), t(doc_, "CODFIS"));
    listado_ = TipoNaNfeV2De(tabela_, p_.Tipo);
    cliente_ = por(QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), pessoa);
    fornec_ = por(QStringLiteral("FORNEC"), QStringLiteral("FORNECEDOR"), pessoa);
    // Only output documents have a destination place, which supplies the recipient of a transfer.
    if (receber_) {
        localDestino_ = por(QStringLiteral("LOCAL"), QStringLiteral("LOCAL"), v(doc_, "DESTINO"));
        filialDestino_ = por(QStringLiteral("FILIAL"), QStringLiteral("FILIAL"), v(localDestino_, "FILIAL"));
    }
    // The carrier's number is looked up in two tables: CADASTRO gives its name and address,
    // TRANSPORTADORA only the fallback plate.
    transportador_ = por(QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(doc_, "TRANSPORTE"));
    transportadora_ = por(QStringLiteral("TRANSPORTADORA"), QStringLiteral("Transportadora"), v(doc_, "TRANSPORTE"));

    // This step sets the key, and the check digit inside it is computed from that column.
    identificacao();
    emitente();
    destinatario();
    totais();
    transporte();
    importacao();
    // From here m_ is spent; a new document column has to be set before this line.
    r_.Movimento = std::move(m_);
    // Kept in a member because both the items and the references go through these rows. The item
    // table is the document's name plus "IT", so DOCRECIT or DOCPAGIT.
    linhasDosItens_ = LerRegistros(c_, QStringLiteral("select * from %1IT where NUMINT = :N order by ID_ITEM").arg(tabela_),
                                   {{QStringLiteral("N"), p_.Numint}});
    itens();
    referencias();
    vencimentos();
    return std::move(r_);
}

void Leitor::identificacao()
{
    const QString tipo = t(doc_, "TIPO");
    const QString uf = t(filial_, "ESTADO");
    const QString cUF = ibgeDoEstado(uf);
    const QVariant numdoc = v(doc_, "NUMDOC");
    // The document's own number wins; the request's serves only while the column is null.
    const QString nNF = nulo(numdoc) ? QString::number(p_.Numdoc) : inteiroComoTexto(numdoc);
    const QString serie = Aparar(p_.Serie);
    const QString cnpj = raiz(filial_) + t(filial_, "ESTAB");
    d("Tabela", receber_ ? QStringLiteral("Saída") : QStringLiteral("Entrada"));
    d("Numint", p_.Numint);
    // The key without its check digit. The same month, CNPJ, series, number and emission type go
    // into other columns too, so changing how one of them is derived here without the other makes
    // the key disagree with the invoice.
    d("Chave", ChaveDeAcessoV2(cUF, aamm(v(doc_, "DATAEMI")), cnpj, serie, nNF, p_.TipoEmissao, QString::number(p_.Numint)));
    d("cUF", cUF);
    d("Ano", aamm(v(doc_, "DATAEMI")).left(2));
    d("Filial", v(doc_, "FILIAL"));
    // The document's internal number padded to 8 digits: 4521 gives "00004521".
    d("cNF", QString::number(p_.Numint).rightJustified(8, u'0'));
    QString natOp = b(doc_, "NaturezaOperação");
    // Falls back to the fiscal code's description only when the column is null; an empty text
    // typed in the document is kept.
    if (nulo(v(doc_, "NaturezaOperação")))
        natOp = b(codfis_, "DESCCOD");
    // Cut at the 60 characters the layout allows for this field.
    d("natOp", natOp.left(60));
    // instalments, or a due date after the issue, make the payment one in instalments
    const bool parcelas = !LerRegistros(c_, QStringLiteral("select NUMINT from %1VC where NUMINT = :N").arg(tabela_),
                                        {{QStringLiteral("N"), p_.Numint}})
                               .empty();
    const QDateTime venc = leitura::LerDataHora(v(doc_, "DATAVENC")), emi = leitura::LerDataHora(v(doc_, "DATAEMI"));
    // Issued on 10 March and due on 10 April gives "1". Due on the issue date with no rows in the
    // instalment table gives "0", and a single row there is enough for "1" whatever the dates. A
    // missing date never counts as a later one.
    d("indPag", (venc.isValid() && emi.isValid() && venc > emi) || parcelas ? QStringLiteral("1") : QStringLiteral("0"));
    d("serie", serie.isEmpty() ? QStringLiteral("0") : serie);
    d("nNF", nNF);
    d("dEmi", data(v(doc_, "DATAEMI")));
    // Outputs use the exit date, or the issue date while no exit is recorded; inputs use the entry
    // date alone and may leave both date and time empty.
    const QVariant saida = receber_ ? (nulo(v(doc_, "DATSAI")) ? v(doc_, "DATAEMI") : v(doc_, "DATSAI")) : v(doc_, "DATENT");
    d("dSaiEnt", data(saida));
    d("hSaiEnt", hora(saida));
    d("tpNF", gravado_.Saida ? QStringLiteral("1") : QStringLiteral("0"));
    d("cMunFG", municipio(t(filial_, "CIDADE"), uf));
    d("tpImp", b(filial_, "TipoImpressãoDanfe"));
    // Reads back the key set above, so it must stay after it.
    d("cDV", QString::number(CalculaDigitoNFe(m_.Bruto("Chave"))));
    d("tpAmb", b(filial_, "AmbienteNfe20"));
    d("finNFe", gravado_.Complementar ? QStringLiteral("2") : QStringLiteral("1"));
    d("ID_DadosNFE20", v(doc_, "ID_DADOSNFE20"));
    d("SITPGTO", v(doc_, "SITPGTO"));
    // These links to returned documents are read for outputs only; inputs get null.
    d("DOCSAIDAESTORNADO", receber_ ? v(doc_, "DocSaidaEstornado") : QVariant());
    d("DOCENTRADAESTORNADO", receber_ ? v(doc_, "DocEntradaEstornado") : QVariant());
    d("TIPO", tipo);
}

void Leitor::emitente()
{
    const QString uf = t(filial_, "ESTADO");
    d("CNPJ", raiz(filial_) + t(filial_, "ESTAB"));
    d("xNome", t(filial_, "DESCFIL"));
    d("xLgr", t(filial_, "ENDERECO"));
    // A null number becomes "S/N", while an empty text that is not null stays empty. The recipient
    // below follows the same rule.
    d("nro", nulo(v(filial_, "NUMERO")) ? QStringLiteral("S/N") : b(filial_, "NUMERO").trimmed());
    d("xCpl", t(filial_, "COMPLEMENT"));
    d("xBairro", t(filial_, "BAIRRO"));
    d("cMun", municipio(t(filial_, "CIDADE"), uf));
    d("xMun", t(filial_, "CIDADE"));
    d("UF", v(filial_, "ESTADO"));
    d("CEP", v(filial_, "CEP"));
    d("cPais", QStringLiteral("1058"));
    d("xPais", QStringLiteral("Brasil"));
    d("Fone", v(filial_, "TELEFONE"));
    d("IE", v(filial_, "INCEST"));
    d("IM", v(filial_, "InscriçãoMunicipal"));
    // The registration comes from the row of the branch's own state in Estados, not from the
    // recipient's.
    d("IEST", v(por(QStringLiteral("Estados"), QStringLiteral("Estado"), uf), "InscriçãoEstadual"));
    // An output document may carry its own CNAE, which wins over the branch's; an input always
    // takes the branch's.
    d("CNAE", receber_ && !nulo(v(doc_, "CNAE")) ? v(doc_, "CNAE") : v(filial_, "CNAE"));
    const QString optante = t(filial_, "OptanteSimplesNacional");
    // "S" gives 1, "E" gives 2, and anything else, blank included, gives 3.
    d("CRT", optante == u"S" ? QStringLiteral("1") : optante == u"E" ? QStringLiteral("2") : QStringLiteral("3"));
}

// Fills the same recipient columns from one of two sources: the destination branch for a transfer,
// the person's CADASTRO row otherwise. CPF, Suframa and e-mail come from the person in both cases.
void Leitor::destinatario()
{
    const QString cgc = t(cadastro_, "CGCCPF");
    const bool transferencia = gravado_.Transferencia;
    d("CPFDest", cgc.size() == 11 ? QVariant(cgc) : QVariant());
    d("ISUF", v(cadastro_, "Suframa"));
    d("email", v(cadastro_, "EMAIL"));
    if (transferencia) {
        const Linha &f = filialDestino_;
        // Joins the issuing branch's root to the destination's establishment, so both ends of a
        // transfer share the same root.
        d("CNPJDest", raiz(filial_) + t(f, "ESTAB"));
        d("xNomedest", t(f, "DESCFIL"));
        d("xLgrdest", v(f, "ENDERECO"));
        d("nrodest", nulo(v(f, "NUMERO")) ? QStringLiteral("S/N") : b(f, "NUMERO").trimmed());
        d("xCpldest", v(f, "COMPLEMENT"));
        d("xBairrodest", v(f, "BAIRRO"));
        // A city that is not registered becomes null rather than an empty text.
        d("cMundest", nuloSeVazio(municipio(t(f, "CIDADE"), t(f, "ESTADO"))));
        d("xMundest", v(f, "CIDADE"));
        d("UFdest", v(f, "ESTADO"));
        d("CEPdest", v(f, "CEP"));
        d("cPaisdest", nuloSeVazio(pais(t(f, "País"))));
        d("xPaisdest", v(f, "País"));
        d("IEdest", v(f, "INCEST"));
        d("IMdest", v(f, "InscriçãoMunicipal"));
        d("Fonedest", v(f, "TELEFONE"));
        return;
    }
    const Linha &c = cadastro_;
    const QString uf = t(c, "ESTADO");
    // The length decides the document: 11 characters go to the CPF column, 14 to the CNPJ, and any
    // other length leaves both null. Punctuation stored in CGCCPF would therefore change the
    // outcome.
    d("CNPJDest", cgc.size() == 14 ? QVariant(cgc) : QVariant());
    d("xNomedest", t(c, "NOMECAD"));
    d("xLgrdest", v(c, "ENDERECO"));
    d("nrodest", nulo(v(c, "NUMERO")) ? QVariant(QStringLiteral("S/N")) : v(c, "NUMERO"));
    d("xCpldest", v(c, "COMPLEMENTO"));
    d("xBairrodest", v(c, "BAIRRO"));
    // A recipient abroad ("EX") or without a state has no IBGE city code, so the table is not
    // asked.
    d("cMundest", uf.isEmpty() || uf == u"EX" ? QVariant() : nuloSeVazio(municipio(t(c, "CIDADE"), uf)));
    d("xMundest", v(c, "CIDADE"));
    d("UFdest", v(c, "ESTADO"));
    d("CEPdest", v(c, "CEP"));
    d("cPaisdest", nuloSeVazio(pais(t(c, "PAIS"))));
    d("xPaisdest", v(c, "PAIS"));
    // Someone identified by a CPF is written as "ISENTO", whatever registration the row holds.
    d("IEdest", cgc.size() == 11 ? QVariant(QStringLiteral("ISENTO")) : v(c, "INSCEST"));
    d("IMdest", v(c, "InscriçãoMunicipal"));
    d("Fonedest", v(c, "TELEFONE"));
}

// Document totals, taken from the stored document and not summed from the items.
void Leitor::totais()
{
    d("vBC", A(doc_, "BASECALC", 2));
    d("vICMS", A(doc_, "ICM", 2));
    d("vBCST", A(doc_, "BASESTRIB", 2));
    d("vST", A(doc_, "ICMSStrib", 2));
    // The stored item total includes both IPI amounts, which are taken out here: 1100 less 80 of
    // IPI and 20 of IPI on expenses gives "1000.00".
    d("vProd", A(n(doc_, "TOTITENS") - n(doc_, "IPI") - n(doc_, "IPIDespInc"), 2));
    d("vFrete", A(doc_, "FRETE", 2));
    d("vSeg", A(doc_, "SEGURO", 2));
    d("vOutro", A(doc_, "DESPESAS", 2));
    d("vDesc", A(doc_, "DESCINC", 2));
    d("vIPI", A(doc_, "IPI", 2));
    d("vPIS", A(doc_, "PIS", 2));
    d("vCOFINS", A(doc_, "COFINS", 2));
    const bool zero = gravado_.TotalZero;
    // The invoice total is rebuilt from the taxable base plus the fiscal book columns. A base of
    // 800, 200 in LF_ISENCAO and 50 of tax substitution give "1050.00".
    Decimal soma = n(doc_, "BASECALC");
    for (const char *c : {"LF_DIFERIM", "LF_SUSPENS", "LF_OUTRAS", "LF_ISENCAO", "LF_NAOINCI", "LF_BASEREDUZIDA"})
        soma = soma + n(doc_, c);
    // The substitution column is spelt differently in the two tables; asking for the wrong one
    // would read null and quietly drop the amount from the total.
    soma = soma + n(doc_, receber_ ? "LF_SUBSTRB" : "LF_SUBTRIB");
    // Kinds marked TotalZero show zero here, but the other totals keep their stored values.
    d("vNF", zero ? QStringLiteral("0.00") : A(soma, 2));
    // From here the values are plain numbers, unlike the two-place texts above, so that they can
    // be used in arithmetic and comparisons.
    d("AliquotaICMSDespesas", dbl(doc_, "ALIQICMS"));
    d("Basecalc", n(doc_, "BASECALC").ParaDouble());
    d("BaseICMSDespInc", n(doc_, "BaseICMSDespInc").ParaDouble());
    d("ICMSDespInc", n(doc_, "ICMSDespInc").ParaDouble());
    d("Frete", n(doc_, "FRETE").ParaDouble());
    d("Seguro", n(doc_, "SEGURO").ParaDouble());
    d("Despesas", n(doc_, "DESPESAS").ParaDouble());
}

void Leitor::transporte()
{
    d("modFrete", receber_ ? QVariant(b(doc_, "Respfrete").trimmed()) : v(doc_, "Respfrete"));
    const QString obs = b(por(QStringLiteral("OBSERV"), QStringLiteral("CODOBS"), v(doc_, "CODOBS")), "DESCOBS");
    const QString obsIpi = b(por(QStringLiteral("OBSERV"), QStringLiteral("CODOBS"), v(doc_, "CODOBSIPI")), "DESCOBS");
    // The space goes in only when there is a first note, so the second alone does not begin with a
    // blank.
    d("infAdFisco", obs + (obs.isEmpty() ? QString() : QStringLiteral(" ")) + obsIpi);
    d("infCpl", v(doc_, "ComplementoCodobs"));
    // The plate typed in the document wins over the carrier's registered one. Its state, further
    // down, follows the same idea but falls back to the carrier's address.
    d("placa", nulo(v(doc_, "PLACA")) ? v(transportadora_, "Placa") : v(doc_, "PLACA"));
    const Linha &tr = transportador_;
    const QString cgc = b(tr, "CGCCPF");
    d("CNPJTransp", v(tr, "CGCCPF"));
    d("IETransp", cgc.size() == 11 ? QVariant(QStringLiteral("ISENTO")) : v(tr, "INSCEST"));
    d("xNomeTransp", receber_ ? v(tr, "NOMECAD") : QVariant(t(tr, "NOMECAD")));
    const QString endereco = b(tr, "ENDERECO"), complemento = b(tr, "COMPLEMENTO");
    // Builds "Rua A, 100 Sala 2" from the three columns; without a street there is no leading
    // comma, and without a complement no trailing space.
    d("xEnder", endereco + (endereco.isEmpty() ? QString() : QStringLiteral(", ")) + b(tr, "NUMERO").trimmed()
                    + (complemento.isEmpty() ? QString() : QStringLiteral(" ")) + complemento);
    d("xMunTransp", v(tr, "CIDADE"));
    d("xUFTransp", v(tr, "ESTADO"));
    d("UFTransp", v(tr, "ESTADO"));
    d("UFPlaca", nulo(v(doc_, "UFPLACA")) ? v(tr, "ESTADO") : v(doc_, "UFPLACA"));
    // Holds the text of the first volume column that is not null, or null when all are: with no
    // quantity and a kind of "CX" it is "CX". What it signals is that some volume data exists, not
    // how many volumes there are.
    QVariant temVol;
    for (const char *c : {"QTDETRP", "ESPECIE", "NUMERO", "MARCA", "PESOLIQ", "PESOBRT"}) {
        // An input document gives no quantity of volumes: the column is left out here and written
        // as a fixed "0" below.
        if (!receber_ && qstrcmp(c, "QTDETRP") == 0)
            continue;
        if (!nulo(v(doc_, c))) {
            temVol = b(doc_, c);
            break;
        }
    }
    d("TemVol", temVol);
    d("qVol", receber_ ? QVariant(b(doc_, "QTDETRP")) : QVariant(QStringLiteral("0")));
    d("esp", v(doc_, "ESPECIE"));
    d("nVol", nulo(v(doc_, "NUMERO")) ? QVariant() : QVariant(b(doc_, "NUMERO")));
    d("marca", v(doc_, "MARCA"));
    // Weights carry three places, unlike the amounts.
    d("pesoL", A(doc_, "PESOLIQ", 3));
    d("pesoB", A(doc_, "PESOBRT", 3));
    d("UFEmbarq", receber_ ? v(doc_, "UFEmbarque") : QVariant());
    d("xLocEmbarq", receber_ ? v(doc_, "LocalEmbarque") : QVariant());
}

void Leitor::importacao()
{
    const QString uf = t(cadastro_, "ESTADO");
    // Only an input counts as an import, and a supplier with no state is taken as foreign just
    // like one marked "EX".
    const bool importa = !receber_ && (uf.isEmpty() || uf == u"EX");
    d("eImportacao", importa ? QStringLiteral("S") : QStringLiteral("N"));
    d("nDI", receber_ ? QVariant() : v(doc_, "DocumentoImportação"));
    d("xLocDesemb", receber_ ? QVariant() : v(doc_, "LocalDesembaraço"));
    d("UFDesemb", receber_ ? QVariant() : v(doc_, "UFDesembaraço"));
    d("cExportador", receber_ ? QVariant() : v(doc_, "CódigoExportador"));
    d("dDI", receber_ ? QVariant() : nuloSeVazio(data(v(doc_, "DataRegistroDI"))));
    d("dDesemb", receber_ ? QVariant() : nuloSeVazio(data(v(doc_, "DataDesembaraço"))));
    // An output gets "0", not null, so the column always holds a number.
    d("vII", receber_ ? QStringLiteral("0") : A(doc_, "ImpostoImportação", 2));
    // Each input document is written as one addition with one sequence, whatever its number of
    // items.
    d("nAdicao", receber_ ? QVariant() : QVariant(QStringLiteral("1")));
    d("nSeqAdic", receber_ ? QVariant() : QVariant(QStringLiteral("1")));
}

void Leitor::itens()
{
    // A complementary note has one item made from the document's own columns, and its stored item
    // rows are ignored. If the product it names does not exist, the invoice ends up with no items.
    if (listado_.NotaComplementar) {
        if (auto ref = por(QStringLiteral("REF"), QStringLiteral("NUMREF"), v(doc_, "NumrefNFComplementar")))
            r_.Itens.push_back(itemComplementar());
        return;
    }
    // by the item key: the order the items were entered, the same on every engine
    for (const Registro &it : linhasDosItens_) {
        // Outputs keep only rows marked "N", so components, and rows where the mark is null, are
        // left out. They stay in linhasDosItens_, though, and still count when the references are
        // gathered.
        if (receber_ && t(it, "Componente") != u"N")
            continue;
        // A row whose product is not registered is skipped without an error, and so is one whose
        // fiscal code is missing, tested next.
        if (!por(QStringLiteral("REF"), QStringLiteral("NUMREF"), v(it, "NUMREF")))
            continue;
        // The item's own fiscal code wins; the document's covers items that have none. The same
        // rule is applied again inside item() and the two must agree.
        const QVariant cfop = nulo(v(it, "CODFIS")) ? v(doc_, "CODFIS") : v(it, "CODFIS");
        if (!por(QStringLiteral("CODFIS"), QStringLiteral("CODFIS"), cfop))
            continue;
        r_.Itens.push_back(item(it));
    }
}

// Turns one stored row into the invoice's item columns. Most stored amounts are per unit and are
// multiplied by the quantity here. The first call also records the column layout that later calls
// reuse.
Registro Leitor::item(const Registro &it)
{
    // A later item starts from the first one's shape and has its values replaced, so a column
    // skipped for some item would have no value set for it; every s() call has to run for every
    // item.
    Registro r = molde_ ? Registro::NoMolde(*molde_) : Registro();
    // every item sets the same columns in the same order: the first one's places serve the rest
    size_t k = 0;
    // Sets a column by position when the call order matches the first item's, otherwise by name.
    // Keep the calls in one fixed sequence, with conditions inside the value and not around the
    // call.
    auto s = [&](const char *coluna, const QVariant &valor) {
        if (molde_) {
            if (k < lugares_.size() && lugares_[k].first == coluna) {
                r.DefinirEm(lugares_[k++].second, valor);
                return;
            }
            // Puts the counter past the end, so every later call for this item fails the position
            // test and goes by name: slower, but each value still lands in its own column.
            k = lugares_.size() + 1; // out of step: by name from here on
        } else {
            nomesDoItem_.push_back(coluna);
        }
        r.Definir(QString::fromUtf8(coluna), valor);
    };
    const Linha ref = por(QStringLiteral("REF"), QStringLiteral("NUMREF"), v(it, "NUMREF"));
    const QVariant cfopDoItem = nulo(v(it, "CODFIS")) ? v(doc_, "CODFIS") : v(it, "CODFIS");
    const Linha cfop = por(QStringLiteral("CODFIS"), QStringLiteral("CODFIS"), cfopDoItem);
    const Decimal q = n(it, "QTDE"), valor = n(it, "VALOR");
    const bool complementoDeValor = gravado_.ComplementoDeValor;
    const bool notaComplementar = gravado_.NotaComplementar;
    s("cProd", b(it, "NUMREF"));
    const QString gtin = t(cliente_, "InformaGTINNFe");
    // Inputs always carry the GTIN. For outputs the client's setting rules: blank or "S" sends it,
    // anything else suppresses it.
    const bool comGtin = !receber_ || gtin.isEmpty() || gtin == u"S";
    s("cEAN", comGtin ? v(ref, "CódigoGtin") : QVariant());
    s("cEANTrib", comGtin ? v(ref, "CódigoGtin") : QVariant());
    // The trim removes the joining space when either part is empty. The complement's column name
    // differs between the two item tables.
    s("xProd", Aparar(t(ref, "IDENT") + u' ' + t(it, receber_ ? "COMPLEMENTO" : "COMPLEMENT")));
    s("CFOP", cfopDoItem);
    s("NCM", v(ref, "CODIPI"));
    s("EXTIPI", v(ref, "CódigoEXTIPI"));
    s("uCom", v(ref, "UNIDADE"));
    s("uTrib", v(ref, "UNIDADE"));
    // Both kinds of complement show no quantity or unit price. The line's value is separate:
    // below, only a complementary note zeroes it, and a complement of value keeps its amount.
    const bool zeros = notaComplementar || complementoDeValor;
    s("qCom", zeros ? QStringLiteral("0") : A(q, 4));
    s("qTrib", zeros ? QStringLiteral("0") : A(q, 4));
    s("vUnCom", zeros ? QStringLiteral("0") : A(valor, 10));
    s("vUnTrib", zeros ? QStringLiteral("0") : A(valor, 10));
    s("vProd", notaComplementar ? QStringLiteral("0") : A(valor * q, 2));
    // The discount is stored per unit. 0.50 on 3 units gives "1.50", while 0.001 on 5 units gives
    // 0.005, below one cent, so the column stays null instead of showing "0.00".
    const Decimal desconto = n(it, "DescontoItem") * q;
    s("vDesc", notaComplementar || desconto.Comparar(Decimal::DeTexto(u"0.01")) < 0 ? QVariant() : QVariant(A(desconto, 2)));
    // Output items always add to the invoice total; an input item does so only when its fiscal
    // code is marked as financial.
    s("indTot", receber_ || t(cfop, "EFinanceiro") == u"S" ? QStringLiteral("1") : QStringLiteral("0"));
    s("xPed", receber_ ? v(it, "PedidoCliente") : QVariant());
    s("nItemPed", receber_ && !nulo(v(it, "ItemPedidoCliente")) ? QVariant(b(it, "ItemPedidoCliente").trimmed()) : QVariant());
    s("cFabricante", v(ref, "FORNECEDOR"));
    // Approximate taxes on the discounted price, for outputs only: 2 units at 50 less 5 of
    // discount, at 20 percent, give 2 x 45 x 20 / 100 = 18. The text column is rounded to two
    // places and valorTotTrib keeps the number before that rounding.
    const Decimal tributos = receber_ ? Decimal::Dividir(q * (valor - n(it, "DescontoItem")) * n(ref, "AlíquotaTributos"), Decimal::DeTexto(u"100"), 10)
                                      : Decimal();
    s("vTotTrib", A(tributos, 2));
    s("valorTotTrib", tributos.ParaDouble());
    s("aliqICMS", dbl(it, "ALIQICMS"));
    // ICMS
    s("origem", v(ref, "ORIGEM"));
    s("CST", v(it, "CODICMS"));
    s("CSOSN", v(it, "CSOSN"));
    s("modBC", QStringLiteral("1"));
    s("pRedBC", AouNulo(it, "REDICMS", 2));
    s("ReduçãoBC", dbl(it, "REDICMS"));
    s("ReduçãoBCTexto", n(it, "REDICMS").TextoNatural());
    s("baseICMS", (q * n(it, "BASECALC")).ParaDouble());
    s("pICMS", A(it, "ALIQICMS", 2));
    // The tax column is named ICM in the output items and ICMS in the input ones.
    s("valorICMS", (q * n(it, receber_ ? "ICM" : "ICMS")).ParaDouble());
    s("modBCST", receber_ ? QStringLiteral("4") : QStringLiteral("0"));
    s("pMVAST", AouNulo(ref, "MVA", 2));
    // The reduction of the substitution base applies only to outputs with code 70; other items get
    // zero, even when they have a reduction of their own.
    const Decimal redST = receber_ && t(it, "CODICMS") == u"70" ? n(it, "REDICMS") : Decimal();
    s("pRedBCST", A(redST, 2));
    s("ReduçãoBCST", redST.ParaDouble());
    // The output column is per unit and is multiplied by the quantity; the input one is written as
    // it is stored. The substitution tax below makes the same distinction.
    s("vBCST", receber_ ? A(q * n(it, "BASESTRIB"), 2) : A(it, "BASESTRIB", 2));
    const Decimal baseSt = n(it, "BASESTRIB");
    // The rate is not stored, so it is worked back from amount and base: 9 of tax on a base of 50
    // gives "18.00". Testing the base first avoids a division by zero.
    s("pICMSST", receber_ && baseSt.Positivo() ? A(Decimal::Dividir(n(it, "ICMSSTINC") * Decimal::DeTexto(u"100"), baseSt, 10), 2)
                                               : QStringLiteral("0.00"));
    s("vICMSST", receber_ ? A(q * n(it, "ICMSSTINC"), 2) : A(it, "LF_SUBTRIB", 2));
    s("vBCSTRet", receber_ ? A(n(it, "BCSTRet") * q, 2) : QStringLiteral("0.00"));
    s("vICMSSTRet", receber_ ? A(n(it, "ICMSSTRet") * q, 2) : QStringLiteral("0.00"));
    s("pCredSN", receber_ ? AouNulo(it, "AlíquotaAplicávelSN", 2) : QVariant(QStringLiteral("0.00")));
    // Credit on the full price, before any discount: a rate of 2.5 on 4 units at 100 gives 2.5 x 4
    // x 100 / 100, or "10.00".
    s("vCredICMSSN", receber_ ? A(Decimal::Dividir(n(it, "AlíquotaAplicávelSN") * q * valor, Decimal::DeTexto(u"100"), 10), 2)
                              : QStringLiteral("0.00"));
    // IPI, import tax, PIS and COFINS
    s("EnquadramentoIPI", v(ref, "EnquadramentoIPI"));
    const Decimal ipi = n(it, "IPI"), baseIpi = n(it, "BASEIPI");
    QVariant cstIpi = v(it, "CST_IPI");
    // Order of choice when the item has no code of its own: a positive IPI gives "50" for outputs
    // and "00" for inputs; without IPI, a client marked as not liable supplies its own code; all
    // others take the product's code for that direction.
    if (nulo(cstIpi)) {
        if (ipi.Positivo())
            cstIpi = receber_ ? QStringLiteral("50") : QStringLiteral("00");
        else if (receber_ && t(cliente_, "ContribuinteIPI") == u"N")
            cstIpi = v(cliente_, "CSTIPI");
        else
            cstIpi = v(ref, receber_ ? "CST_IPISaída" : "CST_IPIEntrada");
    }
    s("CSTIPI", cstIpi);
    s("vBCIPI", A(q * baseIpi, 2));
    // Worked back from the unit amounts: 5 of IPI on a base of 50 gives "10.00", and no base gives
    // zero without dividing.
    s("pIPI", baseIpi.Positivo() ? A(Decimal::Dividir(ipi * Decimal::DeTexto(u"100"), baseIpi, 10), 2) : QStringLiteral("0.00"));
    s("vIPI", A(q * ipi, 2));
    s("vBCII", receber_ ? QStringLiteral("0.00") : A(n(it, "BaseImpostoImportação") * q, 2));
    s("vDespAdu", receber_ ? QStringLiteral("0.00") : A(n(it, "DespesasAduaneiras") * q, 2));
    s("vII", receber_ ? QStringLiteral("0.00") : A(n(it, "ImpostoImportação") * q, 2));
    s("vIOF", receber_ ? QStringLiteral("0.00") : A(n(it, "IOFImportação") * q, 2));
    s("CSTPIS", v(it, "CST_PIS"));
    s("vBCPIS", A(q * n(it, "BasePIS"), 2));
    s("pPIS", A(it, "AlíquotaPIS", 2));
    s("vPIS", A(q * n(it, "PIS"), 2));
    s("CSTCOFINS", v(it, "CST_COFINS"));
    s("vBCCOFINS", A(q * n(it, "BaseCOFINS"), 2));
    s("pCOFINS", A(it, "AlíquotaCOFINS", 2));
    s("vCOFINS", A(q * n(it, "COFINS"), 2));
    // Runs after the last s() call of the first item, so the saved shape has every column. A
    // column set below this point would be missing from the recorded places.
    if (!molde_) {
        molde_ = r;
        for (const char *c : nomesDoItem_)
            lugares_.emplace_back(c, r.Posicao(c));
    }
    return r;
}

// Builds the only item of a complementary note. Amounts come from the document's columns, the
// product from NumrefNFComplementar, and the rest is fixed. It sets columns by name and does not
// touch the shared layout, because no other item follows it.
Registro Leitor::itemComplementar()
{
    Registro r;
    auto s = [&r](const char *coluna, const QVariant &valor) { r.Definir(QString::fromUtf8(coluna), valor); };
    const Linha ref = por(QStringLiteral("REF"), QStringLiteral("NUMREF"), v(doc_, "NumrefNFComplementar"));
    const QString gtin = t(cliente_, "InformaGTINNFe");
    const bool comGtin = gtin.isEmpty() || gtin == u"S";
    s("cProd", b(doc_, "NumrefNFComplementar"));
    s("cEAN", comGtin ? v(ref, "CódigoGtin") : QVariant());
    s("cEANTrib", comGtin ? v(ref, "CódigoGtin") : QVariant());
    s("xProd", t(ref, "IDENT"));
    s("CFOP", v(doc_, "CODFIS"));
    s("NCM", v(ref, "CODIPI"));
    s("EXTIPI", v(ref, "CódigoEXTIPI"));
    s("uCom", v(ref, "UNIDADE"));
    s("uTrib", v(ref, "UNIDADE"));
    for (const char *c : {"qCom", "qTrib", "vUnCom", "vUnTrib", "vProd"})
        s(c, QStringLiteral("0"));
    s("indTot", QStringLiteral("1"));
    s("xPed", v(doc_, "PEDCLI"));
    s("cFabricante", v(ref, "FORNECEDOR"));
    s("vTotTrib", QStringLiteral("0.00"));
    s("valorTotTrib", 0.0);
    s("aliqICMS", dbl(doc_, "ALIQICMS"));
    s("origem", v(doc_, "ORIGEM_ICMS"));
    s("CST", v(doc_, "CST_ICMS"));
    s("modBC", QStringLiteral("3"));
    s("pRedBC", QStringLiteral("0.00"));
    s("ReduçãoBC", 0.0);
    s("ReduçãoBCTexto", QStringLiteral("0.00"));
    s("baseICMS", n(doc_, "BASECALC").ParaDouble());
    // The rate is not computed: it is 100.00 whenever there is a base and zero otherwise, while
    // base and tax are written as the document holds them. The IPI rate below works alike,
    // depending on the IPI amount.
    s("pICMS", n(doc_, "BASECALC").Positivo() ? QStringLiteral("100.00") : QStringLiteral("0.00"));
    s("valorICMS", n(doc_, "ICM").ParaDouble());
    s("modBCST", QStringLiteral("3"));
    for (const char *c : {"pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vBCSTRet", "vICMSSTRet", "pCredSN", "vCredICMSSN"})
        s(c, QStringLiteral("0.00"));
    s("ReduçãoBCST", 0.0);
    s("EnquadramentoIPI", v(ref, "EnquadramentoIPI"));
    const bool comIpi = n(doc_, "IPI").Positivo();
    // With IPI in the document the code is "50", without it "52"; the product's own code is not
    // consulted.
    s("CSTIPI", comIpi ? QStringLiteral("50") : QStringLiteral("52"));
    s("vBCIPI", A(doc_, "BASEIPI", 2));
    s("pIPI", comIpi ? QStringLiteral("100.00") : QStringLiteral("0.00"));
    s("vIPI", A(doc_, "IPI", 2));
    for (const char *c : {"vBCII", "vDespAdu", "vII", "vIOF", "vBCPIS", "pPIS", "vPIS", "vBCCOFINS", "pCOFINS", "vCOFINS"})
        s(c, QStringLiteral("0.00"));
    s("CSTPIS", QStringLiteral("08"));
    s("CSTCOFINS", QStringLiteral("08"));
    return r;
}

// Describes an output document of this company as a reference. Callers first check that the
// document exists, and since that lookup is cached, reading it again here costs no query.
Registro Leitor::referenciaDeSaida(const QVariant &numint)
{
    Registro r;
    const Linha doc = por(QStringLiteral("DOCREC"), QStringLiteral("NUMINT"), numint);
    const Linha local = por(QStringLiteral("LOCAL"), QStringLiteral("LOCAL"), v(doc, "LOCAL"));
    const Linha filial = por(QStringLiteral("FILIAL"), QStringLiteral("FILIAL"), v(local, "FILIAL"));
    // The 2.00 record is preferred and the other one used only when it is null. Either leads to
    // the row that holds the access key; with neither, the key stays null and the state, month,
    // CNPJ, model, series and number still describe the note.
    const QVariant id = nulo(v(doc, "ID_DADOSNFE20")) ? v(doc, "ID_DADOSNFE") : v(doc, "ID_DADOSNFE20");
    const Linha lote = por(QStringLiteral("LoteEnvioNFE"), QStringLiteral("ID_DadosNFE"), id);
    r.Definir(QStringLiteral("refNFE"), v(lote, "Chave"));
    r.Definir(QStringLiteral("cUF"), ibgeDoEstado(t(filial, "ESTADO")));
    r.Definir(QStringLiteral("AAMM"), aamm(v(doc, "DATAEMI")));
    // the company's root, not the branch's
    r.Definir(QStringLiteral("CNPJ"), t(pempresa_, "CGC").left(8) + t(filial, "ESTAB"));
    r.Definir(QStringLiteral("mod"), v(por(QStringLiteral("DOCUMENT"), QStringLiteral("CODDOC"), v(doc, "CODDOC")), "MODFISCAL"));
    r.Definir(QStringLiteral("serie"), nulo(v(doc, "SERDOC")) ? QVariant(QStringLiteral("0")) : v(doc, "SERDOC"));
    r.Definir(QStringLiteral("nNF"), inteiroComoTexto(v(doc, "NUMDOC")));
    r.Definir(QStringLiteral("Numint"), numint);
    r.Definir(QStringLiteral("Tabela"), QStringLiteral("Saída"));
    return r;
}

// Gathers the documents this invoice refers to, for outputs only. The listed kind picks one
// source, and a referenced document that cannot be found is left out without an error.
void Leitor::referencias()
{
    if (!receber_)
        return;
    // Distinct document numbers in order of first appearance, each item's own or else the
    // document's. Items with 10, null and 10 in a document pointing to 12 give 10, 12. The
    // document's column is read only through an item, so with no item rows the list is empty.
    auto porItem = [this](const char *colunaDoItem, const char *colunaDoDocumento) {
        std::vector<QString> vistos;
        std::vector<QVariant> numeros;
        for (const Registro &it : linhasDosItens_) {
            const QVariant x = nulo(v(it, colunaDoItem)) ? v(doc_, colunaDoDocumento) : v(it, colunaDoItem);
            // Duplicates are compared as trimmed text, but the original value is what goes into
            // the list and later into the queries.
            const QString k = Aparar(x.toString());
            if (nulo(x) || std::find(vistos.begin(), vistos.end(), k) != vistos.end())
                continue;
            vistos.push_back(k);
            numeros.push_back(x);
        }
        return numeros;
    };
    switch (listado_.Fonte) {
    case FonteDasReferenciasV2::Nenhuma:
        break;
    case FonteDasReferenciasV2::Complementada:
        // One reference at most, taken from the document itself and not from its items.
        if (por(QStringLiteral("DOCREC"), QStringLiteral("NUMINT"), v(doc_, "DocSaidaEstornado")))
            r_.Referencias.push_back(referenciaDeSaida(v(doc_, "DocSaidaEstornado")));
        break;
    case FonteDasReferenciasV2::Devolvidas:
        // Returned purchases were issued by the supplier, so key, state and CNPJ come from the
        // input document and the supplier's register, not from this company's branch.
        for (const QVariant &numint : porItem("DocEntradaEstornadoit", "DocEntradaEstornado")) {
            const Linha doc = por(QStringLiteral("DOCPAG"), QStringLiteral("NUMINT"), numint);
            if (!doc)
                continue;
            const Linha cad = por(QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(doc, "FORNECEDOR"));
            const Linha forn = por(QStringLiteral("FORNEC"), QStringLiteral("FORNECEDOR"), v(doc, "FORNECEDOR"));
            Registro r;
            r.Definir(QStringLiteral("refNFE"), v(doc, "ChaveNfe"));
            r.Definir(QStringLiteral("cUF"), ibgeDoEstado(t(cad, "ESTADO")));
            r.Definir(QStringLiteral("AAMM"), aamm(v(doc, "DATAEMI")));
            r.Definir(QStringLiteral("CNPJ"), v(cad, "CGCCPF"));
            r.Definir(QStringLiteral("mod"), v(por(QStringLiteral("DOCUMENT"), QStringLiteral("CODDOC"), v(doc, "CODDOC")), "MODFISCAL"));
            r.Definir(QStringLiteral("serie"), nulo(v(doc, "SERDOC")) ? QVariant(QStringLiteral("0")) : v(doc, "SERDOC"));
            r.Definir(QStringLiteral("nNF"), inteiroComoTexto(v(doc, "NUMDOC")));
            r.Definir(QStringLiteral("Numint"), numint);
            r.Definir(QStringLiteral("Tabela"), QStringLiteral("Entrada"));
            // Only this kind of reference carries the rural producer mark and the state
            // registration; missing values become "N" and "ISENTO".
            r.Definir(QStringLiteral("eProdutorRural"), nulo(v(forn, "eProdutorRural")) ? QVariant(QStringLiteral("N")) : v(forn, "eProdutorRural"));
            r.Definir(QStringLiteral("IE"), nulo(v(cad, "INSCEST")) ? QVariant(QStringLiteral("ISENTO")) : v(cad, "INSCEST"));
            r_.Referencias.push_back(std::move(r));
        }
        break;
    case FonteDasReferenciasV2::CuponsFiscais:
        for (const Registro &c : LerRegistros(c_, QStringLiteral("select * from CupomFiscalRefREC where NUMINT = :N and CodDocFiscal = '2D' "
                                                                 "and \"Número\" is not null order by ID"),
                                              {{QStringLiteral("N"), p_.Numint}})) {
            Registro r;
            r.Definir(QStringLiteral("mod"), v(c, "CodDocFiscal"));
            // A receipt with no register number is taken as coming from register 1.
            r.Definir(QStringLiteral("nECF"), nulo(v(c, "ECF_CX")) ? QVariant(QStringLiteral("1")) : QVariant(b(c, "ECF_CX")));
            r.Definir(QStringLiteral("nCOO"), b(c, "Número"));
            r_.Referencias.push_back(std::move(r));
        }
        break;
    case FonteDasReferenciasV2::SimplesRemessa:
        for (const Registro &f : LerRegistros(c_, QStringLiteral("select * from DocFiscalRefREC where NUMINT = :N and CodDocFiscal in ('01', '1B', '55') "
                                                                 "and \"Operação\" = '0' order by ID"),
                                              {{QStringLiteral("N"), p_.Numint}})) {
            // The typed reference has no link to the input document, so it is found by number,
            // series and issuer. A null series matches a null or empty one, and if several
            // documents match, the first row returned is used.
            const auto pag = LerRegistros(c_, QStringLiteral("select * from DOCPAG where NUMDOC = :D and coalesce(SERDOC, '') = :S and FORNECEDOR = :F"),
                                          {{QStringLiteral("D"), v(f, "Número")}, {QStringLiteral("S"), t(f, "Série")}, {QStringLiteral("F"), v(f, "NumEmitente")}});
            // Without a matching input document, or without its document type, the reference is
            // dropped.
            if (pag.empty() || !por(QStringLiteral("DOCUMENT"), QStringLiteral("CODDOC"), v(pag.front(), "CODDOC")))
                continue;
            const Linha cad = por(QStringLiteral("CADASTRO"), QStringLiteral("NUMCAD"), v(f, "NumEmitente"));
            Registro r;
            r.Definir(QStringLiteral("refNFE"), v(pag.front(), "ChaveNfe"));
            r.Definir(QStringLiteral("cUF"), ibgeDoEstado(t(cad, "ESTADO")));
            r.Definir(QStringLiteral("AAMM"), aamm(v(f, "Emissão")));
            r.Definir(QStringLiteral("CNPJ"), v(cad, "CGCCPF"));
            r.Definir(QStringLiteral("mod"), v(f, "CodDocFiscal"));
            r.Definir(QStringLiteral("serie"), nulo(v(f, "Série")) ? QVariant(QStringLiteral("0")) : v(f, "Série"));
            r.Definir(QStringLiteral("nNF"), b(f, "Número"));
            r.Definir(QStringLiteral("Tabela"), QStringLiteral("Entrada"));
            r_.Referencias.push_back(std::move(r));
        }
        break;
    case FonteDasReferenciasV2::Saidas:
        // "Retorno", "Simples faturamento" and every other kind: the output documents the items return
        for (const QVariant &numint : porItem("DocSaidaEstornadoit", "DocSaidaEstornado"))
            if (por(QStringLiteral("DOCREC"), QStringLiteral("NUMINT"), numint))
                r_.Referencias.push_back(referenciaDeSaida(numint));
        break;
    }
}

// Lists the amounts due of an output document; inputs get none.
void Leitor::vencimentos()
{
    auto linha = [](const QVariant &numdoc, const QVariant &serdoc, const QVariant &valor, const QVariant &venc) {
        Registro r;
        // Number and series run together with no separator: 1234 with series "1" gives "12341",
        // and with no series just "1234".
        r.Definir(QStringLiteral("nDup"), (nulo(numdoc) ? QStringLiteral("0") : inteiroComoTexto(numdoc)) + Registro::TextoDoValor(serdoc));
        r.Definir(QStringLiteral("vDup"), Decimal::DeVariant(valor).Texto(2));
        r.Definir(QStringLiteral("ValorDup"), Decimal::DeVariant(valor).ParaDouble());
        r.Definir(QStringLiteral("dVenc"), data(venc));
        return r;
    };
    if (!receber_)
        return;
    // The first entry is always the document itself, with its full value and own due date, and the
    // instalments follow it. Adding up the whole list would thus count the value twice when there
    // are instalments. An instalment without a number takes the document's, but a missing series
    // is left blank.
    r_.Vencimentos.push_back(linha(v(doc_, "NUMDOC"), v(doc_, "SERDOC"), v(doc_, "VALOR"), v(doc_, "DATAVENC")));
    // by due date, then as entered
    for (const Registro &vc : LerRegistros(c_, QStringLiteral("select * from DOCRECVC where NUMINT = :N order by DATAVENC, Id"),
                                           {{QStringLiteral("N"), p_.Numint}}))
        r_.Vencimentos.push_back(linha(nulo(v(vc, "NUMDOC")) ? v(doc_, "NUMDOC") : v(vc, "NUMDOC"), v(vc, "SERDOC"), v(vc, "VALOR"), v(vc, "DATAVENC")));
}

} // namespace

// Uses a new reader for every call, so its caches last for one document and the next reading sees
// the current rows. A document that is not found comes back with Encontrado false, not as an
// exception.
DadosNfeV2 LerDadosNfeV2(db::Connection &c, const PedidoNfeV2 &pedido)
{
    return Leitor(c, pedido).Ler();
}

} // namespace nfe::v2
