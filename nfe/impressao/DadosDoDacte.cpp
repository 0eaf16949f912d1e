/*
 * Turns database records into the values printed on the DACTE and the DAMDFE, and lists the
 * columns those values go into. The `Colunas...` functions give names and types in order;
 * `MovimentoDoDacte` and `MovimentoDoDamdfe` fill a map keyed by the same names, so a column
 * renamed in one place has to be renamed in the other. No query runs here: the caller gathers the
 * document, parties, vehicles and owners in a source structure and passes it in. The column lists
 * hold plain pointers to their names, so a name is either a literal or a string kept in a static
 * list.
 */
#include "nfe/impressao/DadosDoDacte.h"

#include "nfe/xml/LeituraNfe_p.h"

#include <map>
#include <string>

namespace nfe {

namespace {

// The codes are two-digit text and are matched as text, so "1" does not find "01".
// `UnidadesDaCarga` hands this same table out, in this order.
const CodigoETexto kUnidadesDaCarga[] = {
    {"00", "M3"}, {"01", "KG"}, {"02", "TON"}, {"03", "UND"}, {"04", "LITROS"}, {"05", "MMBTU"},
};

// the vehicle's type (Texto) gives the layout's code (Codigo)
const CodigoETexto kRodadosDoDacte[] = {
    {"01", "Tru"}, {"02", "Toc"}, {"03", "Cav"}, {"03", "C.T"}, {"04", "Fur"},
    {"06", "Out"}, {"06", "Car"}, {"06", "3/4"}, {"00", "Não"},
};

// Keyed by the two-digit tax situation of the ICMS; a code outside the table prints no text, while
// the code itself still goes to the "CST" column.
const CodigoETexto kCstsDoDacte[] = {
    {"00", "Tributada integralmente"},
    {"20", "Com redução da base de cálculo"},
    {"40", "Isenta"},
    {"60", "ICMS cobrado anteriormente ST"},
    {"90", "Outras"},
};

// Scans the table in order and takes the first equal code. Only `codigo` is trimmed, so the
// table's codes must be written without spaces. An unknown or empty code gives an empty text,
// which `FormaDePagamentoDoCte` relies on to choose its own default.
QString TextoDoCodigoDoDacte(std::span<const CodigoETexto> tabela, const QString &codigo)
{
    for (const CodigoETexto &c : tabela)
        if (codigo.trimmed() == QString::fromUtf8(c.Codigo))
            return QString::fromUtf8(c.Texto);
    return {};
}

} // namespace

// The span looks into a constant table with static storage, so the caller may keep it without
// copying.
std::span<const CodigoETexto> UnidadesDaCarga()
{
    return kUnidadesDaCarga;
}

QString TextoDaUnidadeDaCarga(const QString &codigo)
{
    return TextoDoCodigoDoDacte(kUnidadesDaCarga, codigo);
}

std::span<const CodigoETexto> TiposDeRodado()
{
    return kRodadosDoDacte;
}

// Looks up in the opposite direction to the other tables: the vehicle's type is compared with
// `Texto` and `Codigo` is returned. Case and outer spaces are ignored, so " tru " gives "01".
// Several types share a code ("Out", "Car" and "3/4" all give "06"), so the code cannot be turned
// back into one type. The whole text must match; a type not listed gives an empty code.
QString TipoDeRodado(const QString &tipoDoVeiculo)
{
    const QString t = tipoDoVeiculo.trimmed();
    for (const CodigoETexto &c : kRodadosDoDacte)
        if (t.compare(QString::fromUtf8(c.Texto), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(c.Codigo);
    return {};
}

std::span<const CodigoETexto> SituacoesTributariasDoDacte()
{
    return kCstsDoDacte;
}

QString TextoDaSituacaoTributariaDoDacte(const QString &cst)
{
    return TextoDoCodigoDoDacte(kCstsDoDacte, cst);
}

}

// ---- the rows of the DACTE and the DAMDFE ----


namespace nfe {

namespace {

using db::FieldType;
// Short names for the column tables below. Columns holding internal ids are declared with
// `FieldType::LargeInt` in full, since `I` is the smaller integer.
constexpr FieldType S = FieldType::String, F = FieldType::Float, D = FieldType::DateTime, B = FieldType::Blob,
                    I = FieldType::Integer;

// Column names and texts here carry accents ("Apólice", "Veículo"), so they must be decoded as
// UTF-8; a Latin-1 conversion would produce names that match no column.
QString U(const char *s) { return QString::fromUtf8(s); }

// Brings three cases down to one: a column the record does not have, an invalid value and a
// database null all come back as an empty QVariant. Callers therefore test `isNull` alone, and an
// empty record, such as a trailer that was not given, can be read like any other.
QVariant Valor(const Registro &r, const char *coluna)
{
    const QVariant *v = r.Achar(U(coluna));
    return v && v->isValid() && !v->isNull() ? *v : QVariant();
}

// Text of a column, empty when the column is missing or null. Callers test `isEmpty` and cannot
// tell a null from a blank; where the report needs a null, the result goes through `NuloSeVazio`.
QString T(const Registro &r, const char *coluna)
{
    const QVariant v = Valor(r, coluna);
    return v.isNull() ? QString() : Aparar(v.toString());
}

QVariant NuloSeVazio(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// An amount of the given places, 0 when null.
double Quantia(const Registro &r, const char *coluna, int casas = 2)
{
    const QVariant v = Valor(r, coluna);
    if (v.isNull())
        return 0;
    // Rounding is done in decimal and only the finished text becomes a double, so the binary form
    // of the number has no say in which way a half cent goes.
    return Decimal::DeVariant(v).Arredondado(casas).Texto(casas).toDouble();
}

// Gives the date as text in the layout's format; a value that cannot be read as a date gives an
// empty text. `DataHora` is its counterpart for date columns and gives null instead.
QString DataDoLeiaute(const QVariant &v, const char *formato)
{
    const QDateTime dt = leitura::LerDataHora(v);
    return dt.isValid() ? dt.toString(QString::fromLatin1(formato)) : QString();
}

QVariant DataHora(const QVariant &v)
{
    const QDateTime dt = leitura::LerDataHora(v);
    return dt.isValid() ? QVariant(dt) : QVariant();
}

// Pads with zeros on the left: "123" at width 9 becomes "000000123". A text already longer than
// the width is kept whole, not cut, and an empty one becomes all zeros, so callers that want a
// blank must test for it first.
QString Esquerda(const QString &s, int largura) { return s.rightJustified(largura, u'0'); }

// These suffixes end the column names of each party, both in the column list and in the row, and
// must be the ones passed to `Parte`.
const char *const kPartes[] = {"Remetente", "Destinatario", "Outros"};

// The names of one party's columns, kept for the program's life so the table may point at them.
const std::vector<std::string> &NomesDaParte(const char *parte)
{
    // Each party's list is filled on its first request and never changed afterwards. That matters
    // because the column lists keep `c_str()` pointers into these strings: adding or removing a
    // name later could move them and leave the pointers dangling. A map keeps its entries in place
    // when another party is added.
    static std::map<std::string, std::vector<std::string>> nomes;
    auto &n = nomes[parte];
    if (n.empty())
        for (const char *campo : {"CNPJ", "IE", "xNome", "xFant", "fone", "xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "CEP", "UF",
                                  "cPais", "xPais", "email", "CNPJFormatado"})
            n.push_back(campo == std::string("CNPJFormatado") ? std::string("CNPJ") + parte + "Formatado" : std::string(campo) + parte);
    return n;
}

// Copies a registration into the party's columns, "CGCCPF" into "CNPJ" whether it is a CPF or a
// CNPJ. The formatted number is left to `FormatarParte`, because the caller may still replace the
// number. A party without a record gets empty texts, not missing columns.
void Parte(QVariantMap &m, const char *parte, const Registro &c)
{
    const QString sufixo = U(parte);
    auto p = [&](const char *campo, const QVariant &valor) { m.insert(U(campo) + sufixo, valor); };
    p("CNPJ", T(c, "CGCCPF"));
    p("IE", T(c, "INSCEST"));
    p("xNome", T(c, "NOMECAD"));
    p("xFant", T(c, "IDENT"));
    p("fone", T(c, "TELEFONE"));
    p("xLgr", T(c, "ENDERECO"));
    p("nro", T(c, "NUMERO"));
    p("xCpl", T(c, "COMPLEMENTO"));
    p("xBairro", T(c, "BAIRRO"));
    p("cMun", T(c, "cMun"));
    p("xMun", T(c, "CIDADE"));
    p("CEP", T(c, "CEP"));
    p("UF", T(c, "ESTADO"));
    p("cPais", T(c, "cPais"));
    p("xPais", T(c, "PAIS"));
    p("email", T(c, "EMAIL"));
}

// Reads the number back from the row, not from the registration, so it must run after `Parte` and
// after any replacement of the number.
void FormatarParte(QVariantMap &m, const char *parte)
{
    const QString sufixo = U(parte);
    m.insert(QStringLiteral("CNPJ") + sufixo + QStringLiteral("Formatado"), Mascarado(m.value(QStringLiteral("CNPJ") + sufixo).toString()));
}

// The issuing branch: its CNPJ (the branch's root, else the company's), registration, name,
// address ("S/N" without a number), phone and logo, each column's name ended by `sufixo`.
void Emitente(QVariantMap &m, const Registro &d, const QString &cMun, const QString &sufixo)
{
    auto e = [&](const char *campo, const QVariant &valor) { m.insert(U(campo) + sufixo, valor); };
    // The first eight digits of a CNPJ are the root and the rest identifies the branch. With
    // "RaizCNPJ" empty, "CGC" 12345678000199 and "ESTAB" 000270, the result is 12345678 + 000270 =
    // 12345678000270.
    const QString raiz = T(d, "RaizCNPJ").isEmpty() ? T(d, "CGC").left(8) : T(d, "RaizCNPJ");
    e("CNPJ", raiz + T(d, "ESTAB"));
    m.insert(QStringLiteral("CNPJ") + sufixo + QStringLiteral("Formatado"), Mascarado(raiz + T(d, "ESTAB")));
    e("IE", T(d, "INCEST"));
    e("xNome", T(d, "DESCFIL"));
    e("xLgr", T(d, "ENDERECO"));
    e("nro", T(d, "NUMERO").isEmpty() ? QStringLiteral("S/N") : T(d, "NUMERO"));
    e("xCpl", T(d, "COMPLEMENT"));
    e("xBairro", T(d, "BAIRRO"));
    e("cMun", cMun);
    e("xMun", T(d, "CIDADE"));
    e("CEP", T(d, "CEP"));
    e("UF", T(d, "ESTADO"));
    e("fone", T(d, "TELEFONE"));
    // The logo is the one column that takes no suffix: both documents call it "Logotipo".
    m.insert(QStringLiteral("Logotipo"), Valor(d, "Logotipo"));
}

// The owner's columns: CPF or CNPJ by the length of the registration's `CGCCPF`, the state
// registration only for a company.
struct DonoDoVeiculo {
    QString CPF, CNPJ, RNTRC, Nome, IE, UF, Tipo;
};
// An owner with neither document nor name counts as no owner and returns with every field empty,
// which later become nulls. Eleven digits make the document a CPF; any other length goes to
// `CNPJ`. Exactly one of the two is therefore filled when there is a document.
DonoDoVeiculo Dono(const Registro &proprietario)
{
    DonoDoVeiculo d;
    const QString documento = T(proprietario, "CGCCPF");
    if (documento.isEmpty() && T(proprietario, "NOMECAD").isEmpty())
        return d;
    (documento.size() == 11 ? d.CPF : d.CNPJ) = documento;
    if (documento.size() != 11)
        d.IE = T(proprietario, "INSCEST");
    d.RNTRC = T(proprietario, "RNTRC");
    d.Nome = T(proprietario, "NOMECAD");
    d.UF = T(proprietario, "ESTADO");
    d.Tipo = T(proprietario, "tpProp");
    return d;
}

// The owner's columns of a vehicle, its kind under `tipo`; null where the owner has none.
template <class Coluna>
void ColunasDoDono(const DonoDoVeiculo &dono, const char *tipo, Coluna c)
{
    // `c` decides the final column name: the DACTE passes a function that writes the name as it
    // is, the manifest one that adds the vehicle's suffix.
    c("CPFProp", NuloSeVazio(dono.CPF));
    c("CNPJProp", NuloSeVazio(dono.CNPJ));
    c("RNTRCProp", NuloSeVazio(dono.RNTRC));
    c("xNomeProp", NuloSeVazio(dono.Nome));
    c("IEProp", NuloSeVazio(dono.IE));
    c("UFProp", NuloSeVazio(dono.UF));
    // The name is a parameter because the DACTE already uses "tpProp" for whether the vehicle is
    // its own, and so receives the owner's kind under "tpProprietário".
    c(tipo, NuloSeVazio(dono.Tipo));
}

// The column names of one vehicle of the manifest, kept for the program's life.
const char *const kVeiculosDoManifesto[] = {"Tracao", "Reboque1", "Reboque2", "Reboque3"};
// Joined with the four vehicle names above, these give 4 x 17 = 68 columns, such as "placaTracao"
// and "placaReboque1". A field added here also needs a value in the vehicle loop of
// `MovimentoDoDamdfe`.
const char *const kCamposDoVeiculo[] = {"cInt", "placa", "RENAVAM", "tara", "capKG", "capM3", "CPFProp", "CNPJProp", "RNTRCProp",
                                        "xNomeProp", "IEProp", "UFProp", "tpProp", "tpRod", "tpCar", "UF", "RNTRC"};

// Copies the pairs but not the names they point to, so it is meant for lists whose names are
// literals.
std::vector<ColunaDoDanfe> ComNomes(std::initializer_list<ColunaDoDanfe> fixas)
{
    return std::vector<ColunaDoDanfe>(fixas);
}

} // namespace

QString TomadorPorExtenso(const QString &codigo)
{
    static const CodigoETexto tomadores[] = {{"0", "Remetente"}, {"1", "Destinatário"}, {"4", "Outros"}};
    return TextoDoCodigoDoDacte(tomadores, codigo);
}

// "P" and "Q" have their own texts; any other value, an empty one included, gives "Outros".
QString FormaDePagamentoDoCte(const QString &sitpgto)
{
    static const CodigoETexto formas[] = {{"P", "A pagar"}, {"Q", "Pago"}};
    const QString forma = TextoDoCodigoDoDacte(formas, sitpgto);
    return forma.isEmpty() ? QStringLiteral("Outros") : forma;
}

QString DestinatarioEmHomologacaoDoCte() { return QStringLiteral("CT-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"); }

std::vector<ColunaDoDanfe> ColunasDoMovimentoDoDacte()
{
    std::vector<ColunaDoDanfe> c = {
        // identification
        {"Numint", FieldType::LargeInt}, {"Numdoc", S}, {"cUF", S}, {"cCT", S}, {"CFOP", S}, {"natOp", S}, {"forPag", S},
        {"serie", S}, {"nCT", S}, {"dataemi", D}, {"dhEmi", S}, {"tpImp", S}, {"tpAmb", S}, {"tpCTe", S}, {"procEmi", S},
        {"cMunEnv", S}, {"xMunEnv", S}, {"UFEnv", S}, {"cMunIni", S}, {"xMunIni", S}, {"UFIni", S}, {"cMunFim", S}, {"xMunFim", S},
        {"UFFim", S}, {"toma", S}, {"TomadorCTE", S},
        // the record
        {"ID_DadosNFE", FieldType::LargeInt}, {"Chave", S}, {"ChaveFormatada", S}, {"Protocolo", S}, {"DataProtocolo", D},
        {"DataRecibo", D}, {"StatusInterno", S}, {"StatusSEFAZ", S}, {"Contigência", S},
        // the last correction letter
        {"CCeTextoCorreção", S}, {"CCeNumeroCorreção", I}, {"CCeProtocolo", S}, {"CCeDataCorreção", D},
        // issuer
        {"CNPJ", S}, {"CNPJFormatado", S}, {"IE", S}, {"xNome", S}, {"xLgr", S}, {"nro", S}, {"xCpl", S}, {"xBairro", S}, {"cMun", S},
        {"xMun", S}, {"CEP", S}, {"UF", S}, {"fone", S}, {"Logotipo", B},
    };
    // Adds 17 columns for each of the three parties. The pointers stay valid after this function
    // returns because `NomesDaParte` keeps the strings.
    for (const char *parte : kPartes)
        for (const std::string &n : NomesDaParte(parte))
            c.push_back({n.c_str(), S});
    // The value column "Outros" here is not a party column: those always have a field name before
    // the suffix, as in "xNomeOutros".
    for (ColunaDoDanfe x : std::initializer_list<ColunaDoDanfe>{
             // values
             {"vTPrest", F}, {"vRec", F}, {"Frete", F}, {"Frete unitário", F}, {"Pedagio", F}, {"Seguro", F}, {"Outros", F},
             // tax
             {"CST", S}, {"SituacaoTributaria", S}, {"vBC", F}, {"pICMS", F}, {"vICMS", F}, {"pRedBC", F}, {"vBCSTRet", F},
             {"vICMSSTRet", F}, {"pICMSSRRet", F}, {"vCred", F}, {"infAdFisco", S},
             // cargo and insurance
             {"proPred", S}, {"xOutCat", S}, {"cUnid", S}, {"UnidadeDaCarga", S}, {"tpMed", S}, {"qCarga", F}, {"respSeg", S},
             {"xSeg", S}, {"nApol", S}, {"rnAver", S},
             // road modal
             {"RNTRC", S}, {"dPrev", S}, {"Lota", S}, {"xNomeMoto", S}, {"CPFMoto", S}, {"cInt", S}, {"RENAVAM", S}, {"Placa", S},
             {"Tara", F}, {"capKG", F}, {"capM3", F}, {"tpProp", S}, {"tpVeic", S}, {"tpRod", S}, {"tpCar", S}, {"UFVeic", S},
             {"CPFProp", S}, {"CNPJProp", S}, {"RNTRCProp", S}, {"xNomeProp", S}, {"IEProp", S}, {"UFProp", S}, {"tpProprietário", S},
             // dangerous goods
             {"nONU", S}, {"xNomeAE", S}, {"xClaRisco", S}, {"qTotProd", F}})
        c.push_back(x);
    return c;
}

std::vector<ColunaDoDanfe> ColunasDasNotasTransportadas()
{
    return ComNomes({{"ID", I}, {"NUMINT", FieldType::LargeInt}, {"CODDOC", S}, {"NUMDOC", I}, {"SERDOC", S}, {"VALOR", F},
                     {"DATAEMI", D}, {"Natureza", S}, {"Espécie", S}, {"Qtde", F}, {"Peso", F}, {"Volume", F}, {"ChaveNFE", S},
                     {"CNPJChave", S}, {"CNPJChaveFormatado", S}, {"ModeloChave", S}, {"SérieChave", S}, {"NúmeroChave", I},
                     {"ChaveNFEFormatada", S}});
}

// Builds the single row of the CT-e. The order matters in two places: the parties are copied
// before the test environment replaces the recipient, and numbers are formatted after it. Most
// missing texts come out empty and missing amounts as 0; dates that cannot be read, and the
// owner's missing data, come out null.
QVariantMap MovimentoDoDacte(const FonteDoDacte &f)
{
    const Registro &d = f.Documento;
    QVariantMap m;
    auto s = [&](const char *coluna, const QVariant &valor) { m.insert(U(coluna), valor); };
    // The CT-e's own environment wins and the NF-e's stands in when it is empty. Only "2" turns on
    // the test texts; with both settings empty the document is laid out without them.
    const QString tpAmb = T(d, "AmbienteCTe").isEmpty() ? T(d, "AmbienteNFe20") : T(d, "AmbienteCTe");
    const bool homologacao = tpAmb == u"2";

    s("Numint", Valor(d, "NUMINT"));
    s("Numdoc", Esquerda(T(d, "NUMDOC"), 9));
    s("cUF", f.cUF);
    // Made from the internal number, not from the document's number: "NUMINT" 4711 gives
    // "00004711".
    s("cCT", Esquerda(T(d, "NUMINT"), 8));
    s("CFOP", T(d, "CODFIS"));
    const QString natureza = T(d, "NaturezaOperação");
    // The document's own description is cut to 60 characters; the CFOP's description, used when
    // there is none, goes in as it was received.
    s("natOp", natureza.isEmpty() ? f.DescricaoDoCfop : natureza.left(60));
    s("forPag", FormaDePagamentoDoCte(T(d, "SITPGTO")));
    s("serie", T(d, "SERDOC"));
    s("nCT", T(d, "NUMDOC"));
    s("dataemi", DataHora(Valor(d, "DATAEMI")));
    s("dhEmi", DataDoLeiaute(Valor(d, "DATAEMI"), "yyyy-MM-ddThh:mm:ss"));
    s("tpImp", QStringLiteral("1"));
    s("tpAmb", tpAmb);
    s("tpCTe", QStringLiteral("0"));
    s("procEmi", QStringLiteral("0"));
    s("cMunEnv", f.cMunEmitente);
    s("xMunEnv", T(d, "CIDADE"));
    s("UFEnv", T(d, "ESTADO"));
    s("cMunIni", f.cMunIni);
    s("xMunIni", T(d, "LOCCOLETA"));
    s("UFIni", T(d, "UFColeta"));
    s("cMunFim", f.cMunFim);
    s("xMunFim", T(d, "LOCENTREGA"));
    s("UFFim", T(d, "UFEntrega"));
    s("toma", T(d, "TomadorCTE"));
    s("TomadorCTE", TomadorPorExtenso(T(d, "TomadorCTE")));

    s("ID_DadosNFE", Valor(d, "ID_DadosNFE"));
    const QString chave = T(d, "Chave");
    s("Chave", chave);
    // Only a key of the full 44 digits is split into groups; a partial or empty one is shown as it
    // stands.
    s("ChaveFormatada", chave.size() == 44 ? ChaveFormatada(chave) : chave);
    s("Protocolo", T(d, "Protocolo"));
    s("DataProtocolo", DataHora(Valor(d, "DataProtocolo")));
    s("DataRecibo", DataHora(Valor(d, "DataRecibo")));
    s("StatusInterno", T(d, "StatusInterno"));
    s("StatusSEFAZ", T(d, "StatusSEFAZ"));
    s("Contigência", T(d, "Contigência"));
    s("CCeTextoCorreção", T(d, "CCeTextoCorreção"));
    s("CCeNumeroCorreção", Valor(d, "CCeNumeroCorreção"));
    s("CCeProtocolo", T(d, "CCeProtocolo"));
    s("CCeDataCorreção", DataHora(Valor(d, "CCeDataCorreção")));

    // With an empty suffix the issuer takes the bare names ("CNPJ", "xNome", "UF"), which is why
    // the parties need theirs.
    Emitente(m, d, f.cMunEmitente, QString());

    Parte(m, "Remetente", f.Remetente);
    Parte(m, "Destinatario", f.Destinatario);
    Parte(m, "Outros", f.Outros);
    // In the test environment only the recipient's number and name are replaced; address, phone
    // and registration remain those of the real record.
    if (homologacao) {
        s("CNPJDestinatario", QStringLiteral("99999999000191"));
        s("xNomeDestinatario", DestinatarioEmHomologacaoDoCte());
    }
    // Runs after the replacement above so that the formatted number of the recipient agrees with
    // the plain one.
    for (const char *parte : kPartes)
        FormatarParte(m, parte);

    // values: the service's total carries the ST ICMS included in it
    const Decimal valor = Decimal::DeVariant(Valor(d, "VALORLCTO").isNull() ? QVariant(0) : Valor(d, "VALORLCTO"));
    const Decimal stIncluso = Decimal::DeVariant(Valor(d, "ICMSSTINC").isNull() ? QVariant(0) : Valor(d, "ICMSSTINC"));
    // With "VALORLCTO" 1000.00 and "ICMSSTINC" 50.00, the service's total is 1050.00, while "vRec"
    // below stays at 1000.00. The sum is rounded once, after the addition.
    s("vTPrest", (valor + stIncluso).Arredondado(2).Texto(2).toDouble());
    s("vRec", Quantia(d, "VALORLCTO"));
    const Decimal unitario = Decimal::DeVariant(Valor(d, "FreteUnitario").isNull() ? QVariant(0) : Valor(d, "FreteUnitario"));
    const Decimal peso = Decimal::DeVariant(Valor(d, "PESOLIQ").isNull() ? QVariant(0) : Valor(d, "PESOLIQ"));
    // The unit freight enters the product with all its places and only the result is rounded:
    // 0.126 x 1000 gives 126.00, although "Frete unitário" below shows 0.13. Using the rounded
    // unit would give 130.00.
    s("Frete", (unitario * peso).Arredondado(2).Texto(2).toDouble());
    s("Frete unitário", Quantia(d, "FreteUnitario"));
    s("Pedagio", Quantia(d, "PEDAGIO"));
    s("Seguro", Quantia(d, "SEGURO"));
    s("Outros", Quantia(d, "DESPESAS"));

    s("CST", T(d, "CST_ICMS"));
    s("SituacaoTributaria", TextoDaSituacaoTributariaDoDacte(T(d, "CST_ICMS")));
    s("vBC", Quantia(d, "BASECALC"));
    s("pICMS", Quantia(d, "ALIQICMS"));
    s("vICMS", Quantia(d, "ICM"));
    // Always null, so the reduction's column exists in the row but carries no percentage.
    s("pRedBC", QVariant());
    s("vBCSTRet", Quantia(d, "BASESTRIB"));
    s("vICMSSTRet", Quantia(d, "ICMSSTRIB"));
    const Decimal baseSt = Decimal::DeVariant(Valor(d, "BASESTRIB").isNull() ? QVariant(0) : Valor(d, "BASESTRIB"));
    const Decimal icmsSt = Decimal::DeVariant(Valor(d, "ICMSSTRIB").isNull() ? QVariant(0) : Valor(d, "ICMSSTRIB"));
    // The rate is worked out from the amounts: tax of 180.00 on a base of 1000.00 gives 180 x 100
    // / 1000 = 18.00. A zero or null base gives 0 and never reaches the division.
    s("pICMSSRRet", baseSt.TextoNatural() == u"0" ? 0.0
                                                  : Decimal::Dividir(icmsSt * Decimal::DeTexto(u"100"), baseSt, 2).Texto(2).toDouble());
    s("vCred", Quantia(d, "ICMSSTINC"));
    const QString observacao = T(d, "OBSERVACAO");
    // The test notice takes the place of the observation altogether. Otherwise a space is added
    // after the observation, but an empty one stays empty.
    s("infAdFisco", homologacao ? QStringLiteral("SEM VALOR FISCAL") : observacao.isEmpty() ? QString() : observacao + u' ');

    s("proPred", T(d, "ProdutoPredominanteCTE"));
    s("xOutCat", T(d, "NATUREZA"));
    s("cUnid", T(d, "UnidadeMedidaCTE"));
    s("UnidadeDaCarga", TextoDaUnidadeDaCarga(T(d, "UnidadeMedidaCTE")));
    s("tpMed", T(d, "ESPECIE"));
    s("qCarga", Quantia(d, "QtdeTotalCTE", 4));
    s("respSeg", QStringLiteral("Emitente"));
    s("xSeg", T(d, "SeguradoraCTE"));
    s("nApol", T(d, "ApóliceCTE"));
    s("rnAver", T(d, "AverbaçãoCTE"));

    s("RNTRC", T(d, "RNTRCCTE"));
    s("dPrev", DataDoLeiaute(Valor(d, "PrevisaoChegada"), "yyyy-MM-dd"));
    s("Lota", QStringLiteral("1"));
    s("xNomeMoto", T(f.Motorista, "NOMECAD"));
    s("CPFMoto", T(f.Motorista, "CGCCPF"));
    const Registro &v = f.Veiculo;
    s("cInt", T(v, "Veículo"));
    s("RENAVAM", T(v, "Renavam"));
    // The plate typed on the document comes before the one in the vehicle's registration. The
    // remaining vehicle columns come from the registration alone, so the two may describe
    // different vehicles.
    s("Placa", T(d, "PLACA").isEmpty() ? T(v, "Placa") : T(d, "PLACA"));
    s("Tara", Quantia(v, "Tara", 4));
    s("capKG", Quantia(v, "CapKg", 4));
    s("capM3", Quantia(v, "CapM3", 4));
    const DonoDoVeiculo dono = Dono(f.Proprietario);
    // A vehicle is the issuer's own when its registration names no owner. That is also true of an
    // empty record, so the next line first tests whether there is a vehicle at all.
    const bool proprio = T(v, "Proprietário").isEmpty();
    s("tpProp", T(v, "Veículo").isEmpty() ? QString() : proprio ? QStringLiteral("1") : QStringLiteral("3"));
    s("tpVeic", T(v, "tpVeic"));
    s("tpRod", TipoDeRodado(T(v, "Tipo")));
    s("tpCar", T(v, "tpCar"));
    s("UFVeic", T(v, "UFPlaca"));
    ColunasDoDono(dono, "tpProprietário", s);

    s("nONU", T(d, "ONUCTE"));
    s("xNomeAE", T(d, "NomeAECTE"));
    s("xClaRisco", T(d, "ClasseRiscoCTE"));
    s("qTotProd", Quantia(d, "QTDETRP", 4));
    return m;
}

// One row per transported note. The record's own columns are copied first and those derived from
// the access key are written over them, so the key has the last word on what it contains.
QVariantMap NotaTransportada(const Registro &docori)
{
    QVariantMap m;
    // Only listed columns are copied; one that the record lacks is left out of the map.
    for (const ColunaDoDanfe &c : ColunasDasNotasTransportadas())
        if (const QVariant *v = docori.Achar(U(c.Nome)))
            m.insert(U(c.Nome), *v);
    const QString chave = T(docori, "ChaveNFE");
    m.insert(QStringLiteral("ChaveNFE"), NuloSeVazio(chave));
    // The positions are those of the 44-digit access key, counted from 0: issuer at 6 (14 digits),
    // model at 20 (2), series at 22 (3) and number at 25 (9). Without a key `mid` gives empty
    // texts, and these columns become null.
    m.insert(QStringLiteral("CNPJChave"), NuloSeVazio(chave.mid(6, 14)));
    m.insert(QStringLiteral("CNPJChaveFormatado"), NuloSeVazio(Mascarado(chave.mid(6, 14))));
    m.insert(QStringLiteral("ModeloChave"), NuloSeVazio(chave.mid(20, 2)));
    m.insert(U("SérieChave"), NuloSeVazio(chave.mid(22, 3)));
    bool ok = false;
    // The series stays text and keeps its zeros ("001"), but the number loses them: "000012345"
    // gives 12345. Nine digits always fit in an int. An empty or non-numeric slice clears `ok` and
    // leaves the column null, not 0.
    const int numero = chave.mid(25, 9).toInt(&ok);
    m.insert(U("NúmeroChave"), ok ? QVariant(numero) : QVariant());
    m.insert(QStringLiteral("ChaveNFEFormatada"), chave.size() == 44 ? QVariant(ChaveFormatada(chave)) : QVariant());
    return m;
}

// ---- the DAMDFE ----

std::vector<ColunaDoDanfe> ColunasDoMovimentoDoDamdfe()
{
    std::vector<ColunaDoDanfe> c = {
        {"id", FieldType::LargeInt}, {"chave", S}, {"ChaveFormatada", S}, {"imgQrCode", B}, {"cUF", S}, {"tpAmb", S}, {"tpEmit", S},
        {"tpTransp", S}, {"mod", S}, {"serie", S}, {"SerieFormatada", S}, {"nMDF", S}, {"NumeroFormatado", S}, {"cMDF", S},
        {"cDV", S}, {"modal", S}, {"dhEmi", D}, {"procEmi", S}, {"verProc", S}, {"UFIni", S}, {"UFFim", S}, {"dhIniViagem", D},
        // issuer
        {"CNPJEmitente", S}, {"CNPJEmitenteFormatado", S}, {"IEEmitente", S}, {"xNomeEmitente", S}, {"xFantEmitente", S},
        {"xLgrEmitente", S}, {"nroEmitente", S}, {"xCplEmitente", S}, {"xBairroEmitente", S}, {"cMunEmitente", S},
        {"xMunEmitente", S}, {"CEPEmitente", S}, {"UFEmitente", S}, {"foneEmitente", S}, {"emailEmitente", S},
        {"RNTRCEmitente", S}, {"Logotipo", B}, {"versaoModal", S},
    };
    // Built once, on the first call, and never changed, because the columns returned by every call
    // point into these strings.
    static std::vector<std::string> nomes = [] {
        std::vector<std::string> n;
        for (const char *veiculo : kVeiculosDoManifesto)
            for (const char *campo : kCamposDoVeiculo)
                n.push_back(std::string(campo) + veiculo);
        return n;
    }();
    for (const std::string &n : nomes) {
        // `rfind` with position 0 tests only the start of the name, so "taraTracao" and
        // "capKGReboque2" become numbers whichever vehicle they belong to.
        const bool numero = n.rfind("tara", 0) == 0 || n.rfind("capKG", 0) == 0 || n.rfind("capM3", 0) == 0;
        c.push_back({n.c_str(), numero ? F : S});
    }
    for (ColunaDoDanfe x : std::initializer_list<ColunaDoDanfe>{
             {"CPFCondutor", S}, {"xNomeCondutor", S}, {"codAgPorto", S}, {"vCarga", F}, {"cUnid", S}, {"qCarga", F}, {"qNFe", I},
             {"infAdFisco", S}, {"infCpl", S}, {"Protocolo", S}, {"DataProtocolo", D}})
        c.push_back(x);
    return c;
}

std::vector<ColunaDoDanfe> ColunasDosDocumentosDoManifesto()
{
    return ComNomes({{"cMunDescarga", S}, {"xMunDescarga", S}, {"chNFe", S}, {"ChaveFormatada", S}, {"Lacre", S}, {"NUMINT", FieldType::LargeInt}});
}

std::vector<ColunaDoDanfe> ColunasDoPercurso() { return ComNomes({{"UFPer", S}}); }

std::vector<ColunaDoDanfe> ColunasDosMunicipiosDeCarregamento() { return ComNomes({{"cMunCarrega", S}, {"xMunCarrega", S}}); }

std::vector<ColunaDoDanfe> ColunasDosSeguros()
{
    return ComNomes({{"respSeg", S}, {"CPF", S}, {"CNPJ", S}, {"xSeg", S}, {"CNPJSeguradora", S}, {"nApol", S}, {"nAver", S}});
}

// Builds the single row of the manifest from its record, up to four vehicles and the driver.
// Missing optional data is mostly written as null, while the main identification fields stay as
// empty texts.
QVariantMap MovimentoDoDamdfe(const FonteDoDamdfe &f)
{
    const Registro &d = f.Manifesto;
    QVariantMap m;
    auto s = [&](const char *coluna, const QVariant &valor) { m.insert(U(coluna), valor); };
    const QString chave = T(d, "chave");
    s("id", Valor(d, "id"));
    s("chave", chave);
    s("ChaveFormatada", chave.size() == 44 ? ChaveFormatada(chave) : chave);
    s("imgQrCode", Valor(d, "imgQrCode"));
    s("cUF", f.cUF);
    s("tpAmb", T(d, "AmbienteMDFe"));
    s("tpEmit", QStringLiteral("2"));
    const bool proprio = T(f.Tracao.Veiculo, "Proprietário").isEmpty();
    // For a tractor without a registered owner the value is fixed; otherwise it comes from the
    // owner's registration and may be empty.
    s("tpTransp", proprio ? QStringLiteral("1") : T(f.Tracao.Proprietario, "tpTranspMDFe"));
    s("mod", QStringLiteral("58"));
    // A manifest without a series is shown as series "0", and as "000" in the formatted column.
    const QString serie = T(d, "Serie").isEmpty() ? QStringLiteral("0") : T(d, "Serie");
    s("serie", serie);
    s("SerieFormatada", Esquerda(serie, 3));
    s("nMDF", T(d, "nMDF"));
    // The test for an empty number comes first because padding would turn it into nine zeros,
    // printed as if it were a number.
    s("NumeroFormatado", T(d, "nMDF").isEmpty() ? QString() : Mascarado(Esquerda(T(d, "nMDF"), 9)));
    s("cMDF", Esquerda(T(d, "id"), 8));
    // The last digit of the 44-digit key is its check digit, at position 43; a shorter key gives
    // an empty text.
    s("cDV", chave.mid(43, 1));
    s("modal", QStringLiteral("1"));
    s("dhEmi", DataHora(Valor(d, "dhEmi")));
    s("procEmi", QStringLiteral("0"));
    s("verProc", QStringLiteral("13.5.22"));
    s("UFIni", T(d, "UFIni"));
    s("UFFim", T(d, "UFFim"));
    s("dhIniViagem", DataHora(Valor(d, "dhIniViagem")));

    // Must come before the trade name and e-mail below, which complete the same group of
    // "...Emitente" columns.
    Emitente(m, d, f.cMunEmitente, QStringLiteral("Emitente"));
    s("xFantEmitente", T(d, "Fantasia"));
    s("emailEmitente", T(d, "Email"));
    s("RNTRCEmitente", T(d, "RNTRCCTE"));
    s("versaoModal", QStringLiteral("3.00"));

    // Same order as `kVeiculosDoManifesto`: the index picks both the vehicle and its column
    // suffix, so the two lists must change together.
    const VeiculoDoManifesto *veiculos[] = {&f.Tracao, &f.Reboques[0], &f.Reboques[1], &f.Reboques[2]};
    for (int i = 0; i < 4; ++i) {
        const Registro &v = veiculos[i]->Veiculo;
        const QString sufixo = U(kVeiculosDoManifesto[i]);
        auto c = [&](const char *campo, const QVariant &valor) { m.insert(U(campo) + sufixo, valor); };
        // An absent vehicle adds no columns to the row, so its weights and capacities do not
        // appear as zeros.
        if (T(v, "Veículo").isEmpty())
            continue;
        // each vehicle's owner is its own, the trailers' too
        const DonoDoVeiculo dono = Dono(veiculos[i]->Proprietario);
        c("cInt", T(v, "Veículo"));
        c("placa", T(v, "Placa"));
        c("RENAVAM", T(v, "Renavam"));
        c("tara", Quantia(v, "Tara", 4));
        c("capKG", Quantia(v, "CapKg", 4));
        c("capM3", Quantia(v, "CapM3", 4));
        ColunasDoDono(dono, "tpProp", c);
        c("tpRod", NuloSeVazio(T(v, "tpRodadoMDFe")));
        c("tpCar", NuloSeVazio(T(v, "tpCar")));
        c("UF", T(v, "UFPlaca"));
        // an own vehicle runs under the issuer's registration
        c("RNTRC", dono.RNTRC.isEmpty() ? T(d, "RNTRCCTE") : dono.RNTRC);
    }
    s("CPFCondutor", T(f.Motorista, "CGCCPF"));
    s("xNomeCondutor", T(f.Motorista, "NOMECAD"));
    s("codAgPorto", NuloSeVazio(T(d, "codAgPorto")));
    s("vCarga", Quantia(d, "vCarga", 2));
    s("cUnid", T(d, "cUnid"));
    s("qCarga", Quantia(d, "qCarga", 4));
    s("qNFe", f.QuantidadeDeDocumentos);
    // Both texts are cut without notice at their limits, 2000 characters here and 5000 in the
    // next.
    s("infAdFisco", NuloSeVazio(T(d, "infAdFisco").left(2000)));
    s("infCpl", NuloSeVazio(T(d, "infCpl").left(5000)));
    s("Protocolo", NuloSeVazio(T(d, "Protocolo")));
    s("DataProtocolo", DataHora(Valor(d, "DataProtocolo")));
    return m;
}

// One row per insurance. A document of eleven digits goes to "CPF" and any other that is not empty
// to "CNPJ", so at most one of them is filled and both are null when nobody is named.
QVariantMap SeguroDoManifesto(const Registro &seguro)
{
    QVariantMap m;
    const QString documento = T(seguro, "CGCCPFResponsavel");
    m.insert(QStringLiteral("respSeg"), NuloSeVazio(T(seguro, "respSeg")));
    m.insert(QStringLiteral("CPF"), documento.size() == 11 ? QVariant(documento) : QVariant());
    m.insert(QStringLiteral("CNPJ"), documento.size() == 11 || documento.isEmpty() ? QVariant() : QVariant(documento));
    for (const char *c : {"xSeg", "CNPJSeguradora", "nApol", "nAver"})
        m.insert(U(c), NuloSeVazio(T(seguro, c)));
    return m;
}

}
