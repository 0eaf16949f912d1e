// A transport document of a real company read into the builder's rows: the text it gives is
// valid against the schema and carries the document's own data (parties, amounts, vehicle and
// owner, transported NF-e, due dates) and its edge cases read as the rows give them. Both engines.
#include "CTE/xml/EsquemaCTe.h"
#include "CTE/xml/LeituraCTe.h"
#include "platform/db/Connection.h"
#include "CTE/xml/TransportadoraNoBanco.h"

namespace {

using LeituraCTe = testcte::TransportadoraNoBanco;

TEST_F(LeituraCTe, DocumentoDoBancoDaUmTextoValido)
{
    const auto documento = cte::LerDocumentoCTe(ModuloDados->Empresa, 77, 0, QStringLiteral("1"));
    ASSERT_TRUE(documento.Movimento.has_value());
    const auto r = cte::MontarXmlCTe(documento, {QStringLiteral("1"), QStringLiteral("12345678")});
    ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
    EXPECT_EQ(cte::ValidarCTe(r.Texto).join(u'\n').toStdString(), "") << r.Texto.toStdString();
    EXPECT_EQ(r.Chave.Chave, QStringLiteral("31240111222333000181570010000001231123456789"));
    const QString t = QString::fromUtf8(r.Texto);
    for (const char *trecho : {"<xNome>CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>", "<CPF>12345678909</CPF>",
                               "<nro>S/N</nro>", "<vComp>1200.00</vComp>", "<cMunIni>3106200</cMunIni>", "<cMunFim>3550308</cMunFim>",
                               "<tpRod>03</tpRod>", "<CNPJ>99888777000166</CNPJ>", "<RNTRC>87654321</RNTRC>", "<tara>9000</tara>",
                               "<infAdFisco>Transporte conforme contrato</infAdFisco>", "<nDup>1231</nDup>", "<dPrev>2024-01-18</dPrev>",
                               "<chave>31240144555666000199550010000045671000045678</chave>"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(trecho))) << trecho;
    // no place, branch or CFOP: no row, and nothing built
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set CODFIS = null where NUMINT = 77"));
    EXPECT_FALSE(cte::LerDocumentoCTe(ModuloDados->Empresa, 77, 0, QStringLiteral("1")).Movimento.has_value());
}

// The branch's state is an inner join: a state missing from the state table gives no row, and
// the builder says why instead of writing a key with a code the company does not have.
TEST_F(LeituraCTe, EstadoDaFilialForaDaTabelaNaoDaLinha)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("delete from Estados where Estado = 'MG'"), false, &ModuloDados->Geral));
    const auto documento = cte::LerDocumentoCTe(ModuloDados->Empresa, 77, 0, QStringLiteral("1"));
    EXPECT_FALSE(documento.Movimento.has_value());
    const auto r = cte::MontarXmlCTe(documento, {QStringLiteral("1"), QStringLiteral("12345678")});
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Texto.isEmpty());
    EXPECT_EQ(r.Recusa, QStringLiteral("O documento do CT-e não foi encontrado (sem CFOP, local, filial ou estado da filial): nada foi montado."));
}

// The owner is a third party as soon as the vehicle names one, whether or not the code finds a
// registration; a vehicle without owner, or no vehicle, is the carrier's own.
TEST_F(LeituraCTe, TipoDoProprietarioPeloVeiculo)
{
    struct Caso {
        const char *nome;
        const char *sql;
        const char *tpProp;
    };
    for (const Caso &c : {Caso{"owner registered", nullptr, "T"},
                          Caso{"owner code without registration", "update [Veículo] set [Proprietário] = 999 where [Veículo] = 7", "T"},
                          Caso{"vehicle without owner", "update [Veículo] set [Proprietário] = null where [Veículo] = 7", "P"},
                          Caso{"no vehicle", "update DOCREC set [Veículo] = null where NUMINT = 77", "P"}}) {
        SCOPED_TRACE(c.nome);
        if (c.sql)
            ModuloDados->Empresa.execute(QString::fromUtf8(c.sql));
        const auto documento = cte::LerDocumentoCTe(ModuloDados->Empresa, 77, 0, QStringLiteral("1"));
        ASSERT_TRUE(documento.Movimento.has_value());
        EXPECT_EQ(documento.Movimento->Bruto("tpProp"), QString::fromUtf8(c.tpProp));
        const auto r = cte::MontarXmlCTe(documento, {QStringLiteral("1"), QStringLiteral("12345678")});
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        const QString t = QString::fromUtf8(r.Texto);
        EXPECT_TRUE(t.contains(QStringLiteral("<tpProp>%1</tpProp>").arg(QString::fromUtf8(c.tpProp))));
        EXPECT_EQ(t.contains(QStringLiteral("<prop>")), *c.tpProp == 'T');
    }
}

// The reading's own edge cases on document 77, each on a fresh company: the rows the builder
// gets, the text it writes from them and the due dates.
struct CasoDeLeitura {
    const char *nome;
    std::vector<const char *> geral;   // statements on the general tables
    std::vector<const char *> empresa; // statements on the company's
    qint64 numdoc = 0;
    const char *serie = "1";
    std::vector<std::pair<const char *, const char *>> colunas; // nullptr: empty
    std::vector<const char *> trechos;
    std::vector<std::pair<const char *, const char *>> vencimentos; // nDup, vDup; empty: not looked at
};

void PrintTo(const CasoDeLeitura &c, std::ostream *os) { *os << c.nome; }

const CasoDeLeitura kCasosDeLeitura[] = {
    {"Parcelas",
     {},
     {"insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SERDOC, NUMDOC) values "
      "(77, '2024-03-15 00:00:00', 500, '2', null), (77, '2024-04-15 00:00:00', 250.5, 'A', 124)"},
     0,
     "1",
     {},
     {"<nDup>1232</nDup>", "<dVenc>2024-03-15</dVenc>", "<vDup>500.00</vDup>", "<nDup>124A</nDup>", "<vDup>250.50</vDup>"},
     {{"1231", "1500.00"}, {"1232", "500.00"}, {"124A", "250.50"}}},
    {"NumeroDaMesa",
     {},
     {"update DOCREC set NUMDOC = null where NUMINT = 77",
      "insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SERDOC, NUMDOC) values (77, '2024-03-15 00:00:00', 500, '2', null)"},
     456,
     "1",
     {{"Numero", "000000456"}, {"nCT", "456"}},
     {"<nCT>456</nCT>"},
     {{"01", "1500.00"}, {"02", "500.00"}}},
    {"TomadorConsignatario",
     {},
     {"update DOCREC set TomadorCTE = '4', CONSIGNAT = 12 where NUMINT = 77"},
     0,
     "1",
     {{"toma", "4"}, {"CNPJToma", "99888777000166"}, {"xNomeToma", "Locadora Beta Ltda"}, {"IEToma", "0011223340077"}, {"cMunToma", "3106200"}},
     {"<toma4>", "<toma>4</toma>", "<xNome>Locadora Beta Ltda</xNome>", "<IE>0011223340077</IE>"}},
    {"PlacaDoDocumento",
     {},
     {"update DOCREC set PLACA = 'XYZ9K88', UFPLACA = 'SP' where NUMINT = 77"},
     0,
     "1",
     {{"Placa", "XYZ9K88"}, {"UFVeic", "SP"}, {"RENAVAM", "123456789"}},
     {"<placa>XYZ9K88</placa>"}},
    {"ParteDoExterior",
     {"update CADASTRO set ESTADO = 'EX', CIDADE = 'Buenos Aires', PAIS = 'Argentina' where NUMCAD = 11",
      "insert into \"País\" (\"Código\", Nome) values (639, 'Argentina')"},
     {},
     0,
     "1",
     {{"UFdest", "EX"}, {"cMundest", nullptr}, {"xMundest", "Buenos Aires"}, {"cPaisdest", "639"}, {"xPaisdest", "Argentina"}},
     {"<UF>EX</UF>", "<cMun>9999999</cMun>", "<xMun>EXTERIOR</xMun>", "<cPais>639</cPais>"}},
    {"SemSerie", {}, {}, 0, "", {{"SerieChave", "000"}, {"serie", "0"}}, {"<serie>0</serie>"}},
    {"FretePorPeso",
     {},
     {"update DOCREC set VALUNITRP = 1.5, PESOLIQ = 2 where NUMINT = 77"},
     0,
     "1",
     {{"Frete", "3.00"}},
     {"<vComp>3.00</vComp>"}},
};

class LeituraCTeDoBanco : public testcte::TransportadoraNoBanco, public ::testing::WithParamInterface<CasoDeLeitura> {};

TEST_P(LeituraCTeDoBanco, LinhasETexto)
{
    const CasoDeLeitura &c = GetParam();
    for (const char *sql : c.geral)
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral)) << sql;
    for (const char *sql : c.empresa)
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    const auto documento = cte::LerDocumentoCTe(ModuloDados->Empresa, 77, c.numdoc, QString::fromUtf8(c.serie));
    ASSERT_TRUE(documento.Movimento.has_value());
    for (const auto &[coluna, valor] : c.colunas)
        EXPECT_EQ(documento.Movimento->Bruto(coluna).toStdString(), valor ? valor : "") << coluna;
    if (!c.vencimentos.empty()) {
        ASSERT_EQ(documento.Vencimentos.size(), c.vencimentos.size());
        for (size_t i = 0; i < c.vencimentos.size(); ++i) {
            EXPECT_EQ(documento.Vencimentos[i].Bruto("nDup").toStdString(), c.vencimentos[i].first) << i;
            EXPECT_EQ(documento.Vencimentos[i].Bruto("vDup").toStdString(), c.vencimentos[i].second) << i;
        }
    }
    const auto r = cte::MontarXmlCTe(documento, {QStringLiteral("1"), QStringLiteral("12345678")});
    ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
    const QString t = QString::fromUtf8(r.Texto);
    for (const char *trecho : c.trechos)
        EXPECT_TRUE(t.contains(QString::fromUtf8(trecho))) << trecho << "\n" << t.toStdString();
    // the key carries the series and number the rows give
    EXPECT_EQ(r.Chave.Chave.mid(22, 3), documento.Movimento->Bruto("SerieChave"));
    EXPECT_EQ(r.Chave.Chave.mid(25, 9), documento.Movimento->Bruto("Numero"));
    EXPECT_EQ(cte::ValidarCTe(r.Texto).join(u'\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(LeituraCTe, LeituraCTeDoBanco, ::testing::ValuesIn(kCasosDeLeitura),
                         [](const ::testing::TestParamInfo<CasoDeLeitura> &i) { return std::string(i.param.nome); });

} // namespace
