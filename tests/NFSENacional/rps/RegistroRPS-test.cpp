// The RPS record of a fixture invoice read from a real company, field by field at its positions:
// the amounts, the ISS's rate over its base, the description from the items' complements, the
// municipality of incidence by the nature of the operation, the blocks never filled; the
// refusals of an invoice without items and of a value that does not fit.
#include "NFSENacional/rps/RegistroRPS.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace nfsenacional;

namespace {

class RegistroRPS : public testnfse::NotaDeServicoNoBanco {
protected:
    void SetUp() override
    {
        NotaDeServicoNoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // 1000.00 and 500.75 of services, 0.75 deducted: an ISS of 30.00 over 1500.00 is 2 %
        for (const char *sql : {
                 "update DOCREC set VALORLCTO = 1500.75 where NUMINT = 123",
                 "update DOCRECIT set QTDE = 1, VALOR = 1000, ValorBrutoSV = 1000, ISS = 20, COMPLEMENT = 'Linha um' + char(13) + char(10) + 'Linha dois' "
                 "where NUMINT = 123 and NUMREF = 501",
                 "update DOCRECIT set QTDE = 1, VALOR = 500.75, ValorBrutoSV = 500.75, [DeduçõesISS] = 0.75, ISS = 10, COMPLEMENT = 'Suporte' "
                 "where NUMINT = 123 and NUMREF = 502",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static QString Campo(const QString &registro, int inicio, int largura) { return registro.mid(inicio - 1, largura); }
};

TEST_F(RegistroRPS, OsCamposDoDocumentoEmSuasPosicoes)
{
    const ResultadoRPS r = MontarRegistroRPS(ModuloDados->Empresa, 123);
    ASSERT_TRUE(r.Recusa.isEmpty()) << r.Recusa.toStdString();
    ASSERT_EQ(r.Registro.size(), kTamanhoDoRPS);
    const struct {
        int Inicio, Largura;
        const char *Esperado;
    } campos[] = {
        {1, 15, "000000000000123"},        {16, 5, "1    "},   {21, 1, "1"},        {22, 19, "2026-03-10T09:15:00"},
        {41, 1, "1"},                      {42, 1, " "},       {43, 1, "2"},        {44, 1, "2"},
        {45, 1, "1"},                      {67, 15, "000000000150075"},             {82, 15, "000000000000075"},
        // below the minimum for collection the federal withholdings go as zero
        {97, 15, "000000000000000"},       {172, 1, "1"},      {173, 15, "000000000003000"},
        {188, 15, "000000000003000"},      {203, 15, "000000000000000"},            {218, 15, "000000000150000"},
        {233, 5, "20000"},                 {238, 15, "000000000150075"},            {283, 5, "0107 "},
        {288, 7, "0      "},               {2315, 7, "3106200"},                    {2322, 14, "11222333000181"},
        {2336, 15, "1234567        "},     {2351, 11, "           "},               {2362, 14, "44555666000199"},
        {2761, 7, "3106200"},              {2768, 2, "MG"},    {2770, 8, "30120060"},
    };
    for (const auto &c : campos)
        EXPECT_EQ(Campo(r.Registro, c.Inicio, c.Largura), QString::fromUtf8(c.Esperado)) << "at " << c.Inicio;
    // each line break of a complement is a bar, and each item closes with one
    const QString descricao = QStringLiteral("Linha um||Linha dois|Suporte|");
    EXPECT_EQ(Campo(r.Registro, 315, 2000), descricao + QString(2000 - descricao.size(), u' '));
    EXPECT_TRUE(Campo(r.Registro, 2391, 115).startsWith(QStringLiteral("Silva & Filhos <Serviços> Ltda ")));
    EXPECT_EQ(Campo(r.Registro, 2869, 155), QString(155, u' '));
    EXPECT_EQ(Campo(r.Registro, 3024, 30), QString(30, u' '));
}

TEST_F(RegistroRPS, IncidenciaIssPagoEDescricaoLonga)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3118601, 'Contagem', 'MG')"));
    ModuloDados->Empresa.execute(QStringLiteral("update CADASTRO set CIDADE = 'Contagem' where NUMCAD = 10"));
    // outside its city the service is taxed where the taker is
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set NatOpeNFSE = '2' where NUMINT = 123"));
    // the ISS already paid by the company is not withheld
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (NUMINT, TIPO, DespesaRec) values (900, 'ISS', 123)"));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCRECIT set COMPLEMENT = '%1' where NUMREF = 502").arg(QString(2100, u'x')));
    const ResultadoRPS r = MontarRegistroRPS(ModuloDados->Empresa, 123);
    ASSERT_EQ(r.Registro.size(), kTamanhoDoRPS) << r.Recusa.toStdString();
    EXPECT_EQ(Campo(r.Registro, 41, 1), QStringLiteral("2"));
    EXPECT_EQ(Campo(r.Registro, 2315, 7), QStringLiteral("3118601"));
    EXPECT_EQ(Campo(r.Registro, 172, 1), QStringLiteral("2"));
    EXPECT_EQ(Campo(r.Registro, 188, 15), QStringLiteral("000000000000000"));
    EXPECT_EQ(Campo(r.Registro, 315, 2000), (QStringLiteral("Linha um||Linha dois|") + QString(2100, u'x')).left(2000));
    EXPECT_EQ(Campo(r.Registro, 2322, 14), QStringLiteral("11222333000181"));
}

TEST_F(RegistroRPS, Recusas)
{
    for (const auto &[numint, trecho] : {std::pair{124, "não tem itens"}, std::pair{125, "não foi encontrada"}, std::pair{999, "não foi encontrada"}}) {
        const ResultadoRPS r = MontarRegistroRPS(ModuloDados->Empresa, numint);
        EXPECT_TRUE(r.Registro.isEmpty()) << numint;
        EXPECT_TRUE(r.Recusa.contains(QString::fromUtf8(trecho))) << r.Recusa.toStdString();
    }
    // nothing given: blanks and zeros at every position, but a number is required
    ValoresRPS v{{QStringLiteral("Numero"), QStringLiteral("1")}};
    ResultadoRPS r = EscreverRegistroRPS(v);
    ASSERT_EQ(r.Registro.size(), kTamanhoDoRPS) << r.Recusa.toStdString();
    EXPECT_EQ(Campo(r.Registro, 67, 15), QString(15, u'0'));
    EXPECT_EQ(Campo(r.Registro, 22, 19), QString(19, u' '));
    // a value is set only for a field's source; a constant's text is none
    EXPECT_THROW(v[u"Inexistente"], std::invalid_argument);
    EXPECT_THROW(v[u"000000000000000"], std::invalid_argument);
    EXPECT_TRUE(v.Valor(u"Inexistente").isEmpty());
    for (const auto &[campo, valor] : {std::pair{"Numero", ""}, std::pair{"Numero", "1234567890123456"}, std::pair{"ValorServicos", "10000000000000.00"},
                                       std::pair{"ValorServicos", "-1.00"}, std::pair{"Aliquota", "10"}}) {
        ValoresRPS w = v;
        w[QString::fromUtf8(campo)] = QString::fromUtf8(valor);
        r = EscreverRegistroRPS(w);
        EXPECT_TRUE(r.Registro.isEmpty()) << campo << " " << valor;
        EXPECT_TRUE(r.Recusa.contains(QString::fromUtf8(campo))) << r.Recusa.toStdString();
    }
}

} // namespace
