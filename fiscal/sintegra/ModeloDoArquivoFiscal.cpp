/*
 * Builds, saves and loads the model of a fixed-width fiscal file, and formats the values its
 * fields give. CriarModeloPadrao assembles the default model as bands, which join a dataset name,
 * a script of assignments and a list of field expressions; the expressions stay text here and are
 * parsed when a run starts. Gravar and Ler carry the same structure to and from XML, so a name
 * changed in one must change in the other. During a run, TextoDoCampo turns each evaluated field
 * into text of the field's width.
 */
#include "fiscal/sintegra/ModeloDoArquivoFiscal.h"

#include "fiscal/sintegra/CamposDoModelo.h"

#include "platform/db/Error.h"
#include "platform/report/Expression.h"

#include <QDate>
#include <QDateTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace fiscal {

namespace {

using namespace campos;

// CNPJ or CPF, then the state registration, "ISENTO" for a CPF.
void Participante(std::vector<TCampoDoRegistro> &c, const char *d, const char *cnpj = "CGCCPF")
{
    c.push_back(Z(F(d, cnpj), 14));
    // The choice rests on the length of the stored text: 11 digits give 'ISENTO', 14 give INSCEST.
    // It relies on numbers kept without punctuation, since a CPF with its dots and dash is also 14
    // characters long.
    c.push_back(S(QStringLiteral("IF(LENGTH(%1) = 14, %2, 'ISENTO')").arg(F(d, cnpj), F(d, "INSCEST")), 14));
}
TCampoDoRegistro Situacao(const char *d)
{
    // Only the exact text 'Ativo' gives 'N'; any other status is written as 'S'.
    return S(QStringLiteral("IF(%1 = 'Ativo', 'N', 'S')").arg(F(d, "Situação")), 1);
}

// Puts the counting assignments ahead of the band's own script. As a script runs only for a line
// that is printed, TOTAL and the TIPO counter follow the lines really written.
TBandaDoArquivo Banda(const char *nome, const char *dados, const char *tipo, std::vector<TCampoDoRegistro> campos,
                      std::vector<TAtribuicao> script = {})
{
    TBandaDoArquivo b;
    b.Nome = QString::fromUtf8(nome);
    b.Dados = QString::fromUtf8(dados);
    b.Campos = std::move(campos);
    b.Script.push_back({QStringLiteral("TOTAL"), QStringLiteral("TOTAL + 1")});
    // An empty type counts the line in TOTAL alone, as for records 10 and 11, which get no pair of
    // their own in record 90.
    if (*tipo) {
        const QString t = QStringLiteral("TIPO") + QString::fromUtf8(tipo);
        b.Script.push_back({t, t + QStringLiteral(" + 1")});
    }
    for (TAtribuicao &a : script)
        b.Script.push_back(std::move(a));
    return b;
}

// The order of the bands is the order of the records in the file, and the order of a band's fields
// is their order on the line. DATAINI, DATAFIM, NATUREZA and FINALIDADE get no first value here,
// so whoever runs the model has to supply them.
TModeloDoArquivoFiscal CriarModeloPadrao()
{
    TModeloDoArquivoFiscal m;
    // These are the types record 90 looks up as TIPO plus the code, in the order it writes them. A
    // new type needs its code here, its TIPO variable below and the same code in its band, or its
    // lines go only into the total.
    m.TiposContados = QStringList{"50", "51", "53", "54", "55", "60", "70", "71", "74", "75", "88"};
    for (const char *v : {"TOTAL", "TIPO50", "TIPO51", "TIPO53", "TIPO54", "TIPO55", "TIPO60", "TIPO70", "TIPO71", "TIPO74", "TIPO75",
                          "TIPO88", "TIPO90", "REGISTROS", "PRIVEZ", "SAPI02", "SAPI03", "SAPI04", "REGISTRO60I", "SEQUENCIA60I"})
        m.Variaveis.push_back({QString::fromUtf8(v), QStringLiteral("0")});
    // SEQUENCIA and MOVIMENTO start at 1. With MOVIMENTO left so, the two 88 bands at the end stay
    // silent; they print only when the run is given 0.
    m.Variaveis.push_back({QStringLiteral("SEQUENCIA"), QStringLiteral("1")});
    m.Variaveis.push_back({QStringLiteral("PAGINI"), QStringLiteral("1")});
    m.Variaveis.push_back({QStringLiteral("MOVIMENTO"), QStringLiteral("1")});
    // The value is an expression, so the empty text is written as a quoted literal. The key
    // variables start as text because the scripts compare them with text keys.
    for (const char *v : {"CHAVE", "REGISTRO", "REGISTRO50", "CHAVE50", "REGISTRO8803", "CHAVE8803"})
        m.Variaveis.push_back({QString::fromUtf8(v), QStringLiteral("''")});

    // Records 10, 11, 88 and 90 name this dataset in their fields and not in Dados, so they are
    // not repeated per row and the run does not open it for them.
    const char *f = "Reg_10_11_90";
    m.Bandas.push_back(Banda("Registro10", "", "",
                             {Literal("10"), Z(F(f, "CGCMF"), 14), S(F(f, "INCEST"), 14), S(F(f, "Nome da empresa no PEmpresa"), 35),
                              S(F(f, "CIDADE"), 30), S(F(f, "ESTADO"), 2), Z(F(f, "FAX"), 10), Data(QStringLiteral("DATAINI")),
                              Data(QStringLiteral("DATAFIM")), Literal("3"), S(QStringLiteral("COPY(STR(NATUREZA), 1, 1)"), 1),
                              S(QStringLiteral("COPY(STR(FINALIDADE), 1, 1)"), 1)}));
    // Like record 10, this has neither dataset nor condition, so it prints exactly once.
    m.Bandas.push_back(Banda("Registro11", "", "",
                             {Literal("11"), S(F(f, "ENDERECO"), 34), Z(QStringLiteral("TRIM(%1)").arg(F(f, "NUMERO")), 5),
                              S(F(f, "COMPLEMENT"), 22), S(F(f, "BAIRRO"), 15), Z(F(f, "CEP"), 8), S(F(f, "CONTATO"), 28),
                              Z(F(f, "TELEFONE"), 12)}));

    {
        // Participante appends to the list it receives, so it has to be called after the record
        // code and before the remaining fields.
        std::vector<TCampoDoRegistro> c{Literal("50")};
        Participante(c, "Reg_50");
        for (TCampoDoRegistro x : {Data(F("Reg_50", "DATAFISCAL")), S(F("Reg_50", "ESTADO"), 2), S(F("Reg_50", "MODFISCAL"), 2),
                                   S(F("Reg_50", "SERDOC"), 3), Z(F("Reg_50", "NUMDOC"), 6, true), Z(F("Reg_50", "CODFIS"), 4),
                                   S(F("Reg_50", "EMITENTENFENTRADA"), 1), V(F("Reg_50", "VALORTOTAL"), 13, true),
                                   V(F("Reg_50", "BASECALCULO"), 13, true), V(F("Reg_50", "ICMS"), 13, true),
                                   V(F("Reg_50", "ISENTASICMS"), 13, true), V(F("Reg_50", "OUTRASICMS"), 13, true),
                                   V(F("Reg_50", "ALIQICMS"), 4, true), Situacao("Reg_50")})
            c.push_back(x);
        // The order of the assignments matters. CHAVE50 is built from the current row, PRIVEZ
        // compares it with the key the previous row left in REGISTRO50, and only then is
        // REGISTRO50 replaced; done earlier, each row would equal itself. PRIVEZ is therefore 1 on
        // a row that repeats the key just before it and 0 on the first row.
        m.Bandas.push_back(Banda("Registro50", "Reg_50", "50", c,
                                 {{QStringLiteral("CHAVE50"),
                                   QStringLiteral("TRIM(STR(Reg_50.\"CHAVE\")) + TRIM(Reg_50.\"MODFISCAL\") + TRIM(Reg_50.\"CODFIS\") + "
                                                  "TRIM(STR(Reg_50.\"NUMDOC\"))")},
                                  {QStringLiteral("PRIVEZ"), QStringLiteral("IF(CHAVE50 = REGISTRO50, 1, 0)")},
                                  {QStringLiteral("REGISTRO50"), QStringLiteral("CHAVE50")}}));
    }
    {
        // The blanks keep the status in the last position of a 126-character line: 30 for code and
        // participant, 8 for the date, 2 + 3 + 6 + 4, four values of 13, 20 blanks and 1. A
        // changed width has to be made up elsewhere in the same record.
        std::vector<TCampoDoRegistro> c{Literal("51")};
        Participante(c, "Reg_51");
        for (TCampoDoRegistro x : {Data(F("Reg_51", "DATAFISCAL")), S(F("Reg_51", "ESTADO"), 2), S(F("Reg_51", "SERDOC"), 3),
                                   Z(F("Reg_51", "NUMDOC"), 6, true), Z(F("Reg_51", "CODFIS"), 4), V(F("Reg_51", "VALORTOTAL"), 13),
                                   V(F("Reg_51", "IPI"), 13), V(F("Reg_51", "ISENTASIPI"), 13), V(F("Reg_51", "OUTRASIPI"), 13), Brancos(20),
                                   Situacao("Reg_51")})
            c.push_back(x);
        m.Bandas.push_back(Banda("Registro51", "Reg_51", "51", c));
    }
    {
        // Here the blanks come after the status, so it stands at position 96 and 30 blanks
        // complete the 126.
        std::vector<TCampoDoRegistro> c{Literal("53")};
        Participante(c, "Reg_53");
        for (TCampoDoRegistro x : {Data(F("Reg_53", "DATAFISCAL")), S(F("Reg_53", "ESTADO"), 2), S(F("Reg_53", "MODFISCAL"), 2),
                                   S(F("Reg_53", "SERDOC"), 3), Z(F("Reg_53", "NUMDOC"), 6, true), Z(F("Reg_53", "CODFIS"), 4),
                                   S(F("Reg_53", "EMITENTENFENTRADA"), 1), V(F("Reg_53", "BASESTRIB"), 13), V(F("Reg_53", "ICMSSTRIB"), 13),
                                   V(F("Reg_53", "DESPESAS"), 13), Situacao("Reg_53"), Brancos(30)})
            c.push_back(x);
        m.Bandas.push_back(Banda("Registro53", "Reg_53", "53", c));
    }
    const char *i = "Reg_54";
    // SEQUENCIA numbers the items of a document that have no SEQUENCIAL of their own. It compares
    // the new CHAVE with the one kept in REGISTRO, so items with keys A, A, B get 1, 2, 1, and the
    // rows of a document must come together. A SEQUENCIAL above 990 has its quantity written as 0,
    // and a CODIGO of 0 is left blank. BASEST is shared equally by the document's TotitensST, 100
    // over 4 items giving 25 on each, with the test avoiding a division by zero; Reg_54ST must
    // already stand on the document's row.
    m.Bandas.push_back(Banda(
        "Registro54", i, "54",
        {Literal("54"), Z(F(i, "CGCCPF"), 14), S(F(i, "MODFISCAL"), 2), S(F(i, "SERDOC"), 3), Z(F(i, "NUMDOC"), 6, true), Z(F(i, "CODFIS"), 4),
         {F(i, "CST"), 3, P::EspacosAEsquerda, E::Nenhuma, false, false},
         Z(QStringLiteral("IF(%1 <> 0, %1, SEQUENCIA)").arg(F(i, "SEQUENCIAL")), 3),
         S(QStringLiteral("IF(%1 = 0, '', %1)").arg(F(i, "CODIGO")), 14),
         Q(QStringLiteral("IF(%1 > 990, 0, %2)").arg(F(i, "SEQUENCIAL"), F(i, "QUANTIDADE")), 11), V(F(i, "VALORITEM"), 12),
         V(F(i, "DESCONTODESPESA"), 12), V(F(i, "BASECALCULO"), 12),
         V(QStringLiteral("IF(Reg_54ST.\"TotitensST\" > 0, %1 / Reg_54ST.\"TotitensST\", 0)").arg(F(i, "BASEST")), 12), V(F(i, "IPI"), 12),
         V(F(i, "ALIQICMS"), 4, true)},
        {{QStringLiteral("CHAVE"), QStringLiteral("STR(Reg_54.\"CHAVE\") + STR(Reg_54.\"NUMDOC\")")},
         {QStringLiteral("SEQUENCIA"), QStringLiteral("IF(CHAVE = REGISTRO, SEQUENCIA + 1, 1)")},
         {QStringLiteral("REGISTRO"), QStringLiteral("CHAVE")}}));
    const char *g = "Reg_55";
    // Referência is one date written as two fields, the month in 2 positions and then the year in
    // 4.
    m.Bandas.push_back(Banda("Registro55", g, "55",
                             {Literal("55"), Z(F(g, "CNPJ"), 14), S(F(g, "Inscrição Estadual"), 14), Data(F(g, "Datapgto")),
                              S(F(g, "UFSubstituto"), 2), S(F(g, "UFFavorecida"), 2), Z(F(g, "Banco"), 3), Z(F(g, "Agência"), 4),
                              S(F(g, "Número GNRE"), 20), V(F(g, "Valor"), 13), Data(F(g, "Vencimento")),
                              Z(QStringLiteral("MONTHOF(%1)").arg(F(g, "Referência")), 2), Z(QStringLiteral("YEAROF(%1)").arg(F(g, "Referência")), 4),
                              S(F(g, "Protocolo"), 30)}));
    const char *e = "Reg_60M";
    // This band is the master of 60A, 60D and 60I. For each of its rows the run prints the 60M
    // line, then all 60A rows, all 60D rows and all 60I rows, in the order those bands are added
    // below. The four share the type 60, so record 90 shows them as one count.
    m.Bandas.push_back(Banda("Registro60M", e, "60",
                             {Literal("60M"), Data(F(e, "Emissão")), Z(F(e, "SerieECF"), 20), Literal("001"), Literal("2D"),
                              Z(F(e, "ContadorInicioDia"), 6), Z(F(e, "ContadorFimDia"), 6), Z(F(e, "ContadorRZ"), 6), Z(F(e, "ContadorRO"), 3),
                              V(F(e, "VendaBruta"), 16), V(F(e, "TotalizadorGeral"), 16), Brancos(37)}));
    TBandaDoArquivo a = Banda("Registro60A", "Reg_60A", "60",
                              {Literal("60A"), Data(F("Reg_60A", "Emissão")), Z(F("Reg_60A", "SerieECF"), 20),
                               S(F("Reg_60A", "SituaçãoAlíquota"), 4), V(F("Reg_60A", "TotalizadorParcial"), 12, true), Brancos(79)});
    // The link is by the band's name, compared without regard to case. If Registro60M were renamed
    // without this, the detail would match no master and its lines would be left out without an
    // error.
    a.Mestre = QStringLiteral("Registro60M");
    m.Bandas.push_back(a);
    const char *d = "Reg_60D";
    TBandaDoArquivo b60d = Banda("Registro60D", d, "60",
                                 {Literal("60D"), Data(F(d, "DATAFISCAL")), Z(F(d, "SerieECF"), 20), S(F(d, "CODIGO"), 14),
                                  Q(F(d, "QUANTIDADE"), 13), V(F(d, "VALOR"), 16), V(F(d, "BASECALCULO"), 16), S(F(d, "STALIQ"), 4),
                                  V(F(d, "ICMS"), 13), Brancos(19)});
    b60d.Mestre = QStringLiteral("Registro60M");
    m.Bandas.push_back(b60d);
    const char *c = "Reg_60I";
    // CHAVE is also used by record 54, but each script sets it before reading it. What has to last
    // between rows, the previous key and the counter, is kept in variables of this band's own:
    // three rows of the same NUMDOC count 1, 2, 3.
    TBandaDoArquivo b60i = Banda("Registro60I", c, "60",
                                 {Literal("60I"), Data(F(c, "DATAFISCAL")), Z(F(c, "SerieECF"), 20), Literal("2D"), Z(F(c, "NUMDOC"), 6, true),
                                  Z(QStringLiteral("IF(%1 <> 0, %1, SEQUENCIA60I)").arg(F(c, "SEQUENCIAL")), 3), S(F(c, "CODIGO"), 14),
                                  Q(F(c, "QUANTIDADE"), 13, true), V(F(c, "VALORITEM"), 13), V(F(c, "BASECALCULO"), 12), S(F(c, "STALIQ"), 4),
                                  V(F(c, "ICMS"), 12), Brancos(16)},
                                 {{QStringLiteral("CHAVE"), QStringLiteral("STR(Reg_60I.\"NUMDOC\")")},
                                  {QStringLiteral("SEQUENCIA60I"), QStringLiteral("IF(CHAVE = REGISTRO60I, SEQUENCIA60I + 1, 1)")},
                                  {QStringLiteral("REGISTRO60I"), QStringLiteral("CHAVE")}});
    b60i.Mestre = QStringLiteral("Registro60M");
    m.Bandas.push_back(b60i);
    {
        std::vector<TCampoDoRegistro> x{Literal("70")};
        // The same pair of participant fields opens records 50, 51, 53, 70 and 71, so a change to
        // Participante alters all five layouts.
        Participante(x, "Reg_70");
        for (TCampoDoRegistro y : {Data(F("Reg_70", "DATAFISCAL")), S(F("Reg_70", "ESTADO"), 2), S(F("Reg_70", "MODFISCAL"), 2),
                                   S(F("Reg_70", "SERDOC"), 3), Z(F("Reg_70", "NUMDOC"), 6, true), Z(F("Reg_70", "CODFIS"), 4),
                                   V(F("Reg_70", "VALORTOTAL"), 13), V(F("Reg_70", "BASECALCULO"), 14), V(F("Reg_70", "ICMS"), 14),
                                   V(F("Reg_70", "ISENTASICMS"), 14), V(F("Reg_70", "OUTRASICMS"), 14), S(F("Reg_70", "CIFFOB"), 1),
                                   Situacao("Reg_70")})
            x.push_back(y);
        m.Bandas.push_back(Banda("Registro70", "Reg_70", "70", x));
    }
    {
        std::vector<TCampoDoRegistro> x{Literal("71")};
        Participante(x, "Reg_71");
        for (TCampoDoRegistro y : {Data(F("Reg_71", "DATAFISCAL")), S(F("Reg_71", "ESTADO"), 2), S(F("Reg_71", "MODFISCAL"), 2),
                                   S(F("Reg_71", "SERDOC"), 3), Z(F("Reg_71", "NUMDOC"), 6, true), S(F("Reg_71", "UFREMOUDEST"), 2),
                                   Z(F("Reg_71", "CGCREMOUDEST"), 14), S(F("Reg_71", "INSCESTREMOUDEST"), 14), Data(F("Reg_71", "EMISSÃONF")),
                                   S(F("Reg_71", "MODELONF"), 2), Brancos(3), Z(F("Reg_71", "NÚMERONF"), 6, true), V(F("Reg_71", "VALORNF"), 14),
                                   Brancos(12)})
            x.push_back(y);
        m.Bandas.push_back(Banda("Registro71", "Reg_71", "71", x));
    }
    const char *n = "Reg_74";
    m.Bandas.push_back(Banda("Registro74", n, "74",
                             {Literal("74"), Data(F(n, "Data")), S(QStringLiteral("TRIM(STR(%1))").arg(F(n, "Numref")), 14),
                              Q(F(n, "Estoque"), 13), V(F(n, "Valor"), 13), Z(F(n, "Posse"), 1), Z(F(n, "CNPJ"), 14), S(F(n, "Inscrição"), 14),
                              S(F(n, "UF"), 2), Brancos(45)}));
    const char *p = "Reg_75";
    // The period comes from the run's variables and not from the dataset, so every product line
    // carries the same two dates.
    m.Bandas.push_back(Banda("Registro75", p, "75",
                             {Literal("75"), Data(QStringLiteral("DATAINI")), Data(QStringLiteral("DATAFIM")), S(F(p, "CODIGO"), 14),
                              S(F(p, "CODIGONCM"), 8), S(F(p, "DESCRICAO"), 53), S(F(p, "UNIDADE"), 6), V(F(p, "ALIQIPI"), 5),
                              V(F(p, "ALIQICMS"), 4), V(F(p, "REDUCAO"), 5), V(F(p, "BASEST"), 13)}));
    TBandaDoArquivo sme = Banda("Registro88SME", "", "88",
                                {Literal("88SME"), Z(F(f, "CGCMF"), 14), Literal("SEM MOVIMENTO DE ENTRADAS"), Brancos(82)});
    // The condition is tested before the script, so while MOVIMENTO is not 0 neither this line nor
    // its counts exist.
    sme.Condicao = QStringLiteral("MOVIMENTO = 0");
    m.Bandas.push_back(sme);
    // The literal is two characters shorter than in the entries record, so two more blanks are
    // needed: 5 + 14 + 23 + 84 = 126, against 5 + 14 + 25 + 82.
    TBandaDoArquivo sms = Banda("Registro88SMS", "", "88",
                                {Literal("88SMS"), Z(F(f, "CGCMF"), 14), Literal("SEM MOVIMENTO DE SAIDAS"), Brancos(84)});
    sms.Condicao = QStringLiteral("MOVIMENTO = 0");
    m.Bandas.push_back(sms);
    // Built without Banda because the totals step adds the 90s to the counters itself and does not
    // run a script. It has to stay last: the counts are read when it is reached, so a band placed
    // after it would be missing from them. Its fields are only the start that each 90 repeats.
    TBandaDoArquivo noventa;
    noventa.Nome = QStringLiteral("Registro90");
    noventa.Totais = true;
    noventa.Campos = {Literal("90"), Z(F(f, "CGCMF"), 14), S(F(f, "INCEST"), 14)};
    m.Bandas.push_back(noventa);
    return m;
}

// These words are the ones Ler compares with, so both sides must change together. Nenhum has no
// word; Gravar leaves the attribute out for it.
const char *NomeDoPreenchimento(P p)
{
    switch (p) {
    case P::Zeros: return "zeros";
    case P::Espacos: return "espacos";
    case P::EspacosAEsquerda: return "espacosAEsquerda";
    case P::Nenhum: break;
    }
    return "";
}

// Ler accepts this number alone, so raising it makes it refuse every model saved with the previous
// one.
constexpr int kVersaoDoModelo = 1;
// The limit is in bytes, 4,194,304, and the refusal message in Ler states it as 4 MB in its own
// text.
constexpr qsizetype kMaiorModelo = 4 * 1024 * 1024;

[[noreturn]] void Recusar(const QString &motivo)
{
    throw db::Error(QStringLiteral("O modelo do arquivo fiscal não pode ser lido: %1").arg(motivo));
}

// A missing attribute reads as empty and so as false, which is why Gravar can write a flag only
// when it is set. A lower-case "s" is false too.
bool Sim(const QXmlStreamAttributes &a, const char *nome)
{
    return a.value(QString::fromLatin1(nome)) == u"S";
}

}

// Attributes at their default are left out, and Ler gives the same default for a missing one, so a
// saved model reads back equal. Variables, bands, assignments and fields are written in their
// stored order, which a run depends on.
QByteArray TModeloDoArquivoFiscal::Gravar() const
{
    QByteArray dados;
    QXmlStreamWriter w(&dados);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("ModeloDoArquivoFiscal"));
    w.writeAttribute(QStringLiteral("versao"), QString::number(kVersaoDoModelo));
    // The comma is the separator Ler splits on, so a type code cannot contain one.
    w.writeAttribute(QStringLiteral("tiposContados"), TiposContados.join(u','));
    for (const TVariavelDoModelo &v : Variaveis) {
        w.writeStartElement(QStringLiteral("Variavel"));
        w.writeAttribute(QStringLiteral("nome"), v.Nome);
        w.writeAttribute(QStringLiteral("valor"), v.Valor);
        w.writeEndElement();
    }
    for (const TBandaDoArquivo &b : Bandas) {
        w.writeStartElement(QStringLiteral("Banda"));
        w.writeAttribute(QStringLiteral("nome"), b.Nome);
        if (!b.Dados.isEmpty())
            w.writeAttribute(QStringLiteral("dados"), b.Dados);
        if (!b.Mestre.isEmpty())
            w.writeAttribute(QStringLiteral("mestre"), b.Mestre);
        if (!b.Condicao.isEmpty())
            w.writeAttribute(QStringLiteral("condicao"), b.Condicao);
        if (b.Totais)
            w.writeAttribute(QStringLiteral("totais"), QStringLiteral("S"));
        for (const TAtribuicao &a : b.Script) {
            w.writeStartElement(QStringLiteral("Atribuir"));
            w.writeAttribute(QStringLiteral("variavel"), a.Variavel);
            w.writeAttribute(QStringLiteral("expressao"), a.Expressao);
            w.writeEndElement();
        }
        for (const TCampoDoRegistro &c : b.Campos) {
            w.writeStartElement(QStringLiteral("Campo"));
            w.writeAttribute(QStringLiteral("expressao"), c.Expressao);
            if (c.Largura > 0)
                w.writeAttribute(QStringLiteral("largura"), QString::number(c.Largura));
            if (c.Preencher != P::Nenhum)
                w.writeAttribute(QStringLiteral("preencher"), QString::fromLatin1(NomeDoPreenchimento(c.Preencher)));
            // The attribute holds the factor itself: 100 for Centesimos, 1000 for Milesimos.
            if (c.Multiplicar != E::Nenhuma)
                w.writeAttribute(QStringLiteral("multiplicar"), c.Multiplicar == E::Centesimos ? QStringLiteral("100") : QStringLiteral("1000"));
            if (c.Arredondar)
                w.writeAttribute(QStringLiteral("arredondar"), QStringLiteral("S"));
            if (c.Ultimos)
                w.writeAttribute(QStringLiteral("ultimos"), QStringLiteral("S"));
            if (c.Data)
                w.writeAttribute(QStringLiteral("data"), QStringLiteral("S"));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return dados;
}

// Returns a complete model or raises a db::Error; a partly read one never reaches the caller.
// Expressions are taken as text without being checked.
TModeloDoArquivoFiscal TModeloDoArquivoFiscal::Ler(const QByteArray &dados)
{
    // Checked before the parser touches the data.
    if (dados.size() > kMaiorModelo)
        Recusar(QStringLiteral("passa de 4 MB"));
    QXmlStreamReader r(dados);
    if (!r.readNextStartElement() || r.name() != u"ModeloDoArquivoFiscal")
        Recusar(QStringLiteral("não é um modelo deste programa (modelos de outro formato precisam ser refeitos)"));
    // A missing or non-numeric version converts to 0 and is refused like any other unknown one.
    if (r.attributes().value(QStringLiteral("versao")).toInt() != kVersaoDoModelo)
        Recusar(QStringLiteral("versão %1 desconhecida").arg(r.attributes().value(QStringLiteral("versao")).toString()));
    TModeloDoArquivoFiscal m;
    const QString tipos = r.attributes().value(QStringLiteral("tiposContados")).toString();
    // Splitting an empty text would give a list with one empty type, so that case is made an empty
    // list.
    m.TiposContados = tipos.isEmpty() ? QStringList() : tipos.split(u',');
    while (r.readNextStartElement()) {
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == u"Variavel") {
            m.Variaveis.push_back({a.value(QStringLiteral("nome")).toString(), a.value(QStringLiteral("valor")).toString()});
            // Moves past the end of this element. Otherwise the next readNextStartElement would
            // meet that end, return false and finish the loop with the rest of the model unread.
            r.skipCurrentElement();
        } else if (r.name() == u"Banda") {
            TBandaDoArquivo b;
            b.Nome = a.value(QStringLiteral("nome")).toString();
            b.Dados = a.value(QStringLiteral("dados")).toString();
            b.Mestre = a.value(QStringLiteral("mestre")).toString();
            b.Condicao = a.value(QStringLiteral("condicao")).toString();
            b.Totais = Sim(a, "totais");
            // Ends at the closing tag of the band, which leaves the reader ready for the next
            // element of the outer loop.
            while (r.readNextStartElement()) {
                const QXmlStreamAttributes c = r.attributes();
                if (r.name() == u"Atribuir") {
                    b.Script.push_back({c.value(QStringLiteral("variavel")).toString(), c.value(QStringLiteral("expressao")).toString()});
                } else if (r.name() == u"Campo") {
                    TCampoDoRegistro campo;
                    campo.Expressao = c.value(QStringLiteral("expressao")).toString();
                    // A missing or unreadable width becomes 0, which TextoDoCampo takes as no
                    // fixed width. The limit of 10000 bounds the padding a single field can ask
                    // for.
                    campo.Largura = c.value(QStringLiteral("largura")).toInt();
                    if (campo.Largura < 0 || campo.Largura > 10000)
                        Recusar(QStringLiteral("largura %1 fora dos limites").arg(campo.Largura));
                    const auto p = c.value(QStringLiteral("preencher"));
                    // A word not in the list is read as Nenhum, and an unknown factor below as no
                    // scaling; neither is refused.
                    campo.Preencher = p == u"zeros" ? P::Zeros : p == u"espacos" ? P::Espacos : p == u"espacosAEsquerda" ? P::EspacosAEsquerda : P::Nenhum;
                    const auto e = c.value(QStringLiteral("multiplicar"));
                    campo.Multiplicar = e == u"100" ? E::Centesimos : e == u"1000" ? E::Milesimos : E::Nenhuma;
                    campo.Arredondar = Sim(c, "arredondar");
                    campo.Ultimos = Sim(c, "ultimos");
                    campo.Data = Sim(c, "data");
                    b.Campos.push_back(std::move(campo));
                } else {
                    Recusar(QStringLiteral("elemento %1 desconhecido").arg(r.name().toString()));
                }
                r.skipCurrentElement();
            }
            m.Bandas.push_back(std::move(b));
        } else {
            Recusar(QStringLiteral("elemento %1 desconhecido").arg(r.name().toString()));
        }
    }
    // The loops stop in the same way at the end of the document and at malformed XML. Without this
    // test a file cut short would pass as a shorter model.
    if (r.hasError())
        Recusar(r.errorString());
    return m;
}

const TModeloDoArquivoFiscal &ModeloPadraoDoSintegra()
{
    // Built on the first call and kept for the rest of the program, so the reference, and the
    // pointers a run takes into the model, stay valid.
    static const TModeloDoArquivoFiscal m = CriarModeloPadrao();
    return m;
}

const QStringList &FuncoesDosModelos()
{
    static const QStringList f{"PADLEFT", "PADRIGHT", "COPY", "RIGHTCOPY", "TRIM", "STR", "INT", "ROUND", "IF", "LENGTH", "YEAROF", "MONTHOF",
                               "DAYOF", "REPLICATE"};
    return f;
}

namespace {

// The digits of |x| × 10^casas from its decimal form, so a binary 0.29 gives 29.
QString Escalado(double x, int casas, bool arredondar)
{
    // The sign is set aside so that cutting and rounding work on the magnitude: -1.239 to two
    // places gives -123 cut and -124 rounded.
    const bool negativo = x < 0;
    // Nine decimals are always written, so there is a point to split at and a digit after the
    // second or third place to round by.
    QString t = QString::number(std::abs(x), 'f', 9);
    const qsizetype ponto = t.indexOf(u'.');
    QString inteiro = t.left(ponto);
    const QString fracao = t.mid(ponto + 1);
    inteiro += fracao.left(casas);
    // nine decimals written from the binary value are its decimal digits
    qlonglong n = inteiro.toLongLong();
    // Looks only at the first digit left out: 1.235 to two places is 123 followed by 5, so 124.
    // Without rounding it stays 123.
    if (arredondar && fracao.at(casas) >= u'5')
        ++n;
    // A negative value that shrinks to nothing, such as -0.001 at two places, is written "0" and
    // not "-0".
    return (negativo && n != 0 ? QStringLiteral("-") : QString()) + QString::number(n);
}

}

// Two steps: the value becomes text by the field's settings and its own type, then the text is cut
// or filled to the width. The order of the tests matters, as scaling comes before any look at the
// type.
QString TextoDoCampo(const QVariant &valor, const TCampoDoRegistro &campo)
{
    QString t;
    if (campo.Multiplicar != E::Nenhuma) {
        // A null amount is written as zero, so a scaled field always has digits.
        const double x = valor.isNull() ? 0.0 : report::toNumber(valor);
        t = Escalado(x, campo.Multiplicar == E::Centesimos ? 2 : 3, campo.Arredondar);
    } else if (campo.Data && valor.typeId() == QMetaType::QString) {
        // a date read back from a work table comes as its ISO text
        const QString texto = valor.toString().trimmed();
        // Only the first ten characters are read, so "2024-03-15T00:00:00" gives 20240315. Text
        // that is no date is kept, trimmed.
        const QDate d = QDate::fromString(texto.left(10), Qt::ISODate);
        t = d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : texto;
    } else if (valor.typeId() == QMetaType::QDate) {
        t = valor.toDate().toString(QStringLiteral("yyyyMMdd"));
    } else if (valor.typeId() == QMetaType::QDateTime) {
        t = valor.toDateTime().date().toString(QStringLiteral("yyyyMMdd"));
    } else if (valor.typeId() == QMetaType::Double) {
        const double x = valor.toDouble();
        // A whole number held as a double is written as an integer, 6102.0 as "6102". From 1e15
        // up, or with a fraction, 15 significant digits are used, so 0.1 + 0.2 comes out as 0.3.
        t = x == std::floor(x) && std::abs(x) < 1e15 ? QString::number(qlonglong(x)) : QString::number(x, 'g', 15);
    } else {
        // A null that gets here becomes empty text, and a fixed width then fills the whole field.
        t = valor.toString();
    }
    const int n = campo.Largura;
    // Without a width the text goes out as it is, neither cut nor filled.
    if (n <= 0)
        return t;
    // For 1234567 in 6 positions, Ultimos keeps 234567, the digits that tell one number from the
    // next; otherwise the start is kept, 123456.
    if (t.size() > n)
        return campo.Ultimos ? t.right(n) : t.left(n);
    // The text is now no longer than the width: 42 in 6 positions gives 000042 with Zeros and four
    // blanks before it with EspacosAEsquerda. Nenhum with a width is filled on the right like
    // Espacos, so the fields after it keep their positions.
    switch (campo.Preencher) {
    case P::Zeros: return t.rightJustified(n, u'0');
    case P::EspacosAEsquerda: return t.rightJustified(n, u' ');
    case P::Espacos:
    case P::Nenhum: break;
    }
    return t.leftJustified(n, u' ');
}

}
