// The DIRF apuração report over a real database: the kind of each withholding code from the
// statement's lists, a beneficiary's months with the income, INSS and each kind's tax, a code in
// no list listed as income tax (the file declares it), one beneficiary, the order by CNPJ/CPF, an erased branch refused, and the
// text file byte for byte.
#include "fiscal/dirf/ApuracaoDirf.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Connection.h"
#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace fiscal::dirf;
using testsupport::textos;

namespace {

// Checks the lookup on its own, without a database. A code found in no list gives an empty kind
// and raises nothing, and so do an empty text and one that is not a number. 5960 stands twice in
// the table with the same empty result.
TEST(TiposDaDirf, CodigoPorLista)
{
    const struct {
        const char *Codigo, *Tipo;
    } casos[] = {{"1708", "IRRF"}, {"0588", "IRRF"}, {"5952", "TF"}, {"5960", ""}, {"8045", "IRRF"},
                 {"5960", ""},     {"1994", "COFINS"}, {"0513", "PIS"}, {"6094", "CSLL"}, {"", ""}, {"abc", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(TipoDoCodigoDaDirf(QString::fromLatin1(c.Codigo)), QString::fromLatin1(c.Tipo)) << c.Codigo;
}

class ApuracaoDirf : public LivroNoBanco {
protected:
    // Withholding rows carry no supplier: DespesaPag ties them to their document, so 101 and 102
    // belong to invoice 100, and 111 and 112 to RPA 110. Supplier 12 has the code 9999 so that one
    // beneficiary falls outside the lists.
    void Preencher() override
    {
        // Neighbouring literals without a comma between them join into one statement, so the comma
        // marks where a statement ends. The text goes through fromUtf8 because column names and
        // kinds have accents.
        for (const char *sql : {
                 "update PEMPRESA set CGC = '11222333000181', RAZAO_SOC = 'Empresa Declarante', INSCRICAO = '0620001'",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (10, 'Fornecedora Dez', '11111111000191'), "
                 "(11, 'Carla Autônoma', '22233344405'), (12, 'Bruno Avulso', '33344455566')",
                 "insert into FORNEC (FORNECEDOR, \"CódigoRetençãoIRRF\", \"CódigoRetençãoTF\") values "
                 "(10, '1708', '5952'), (11, '0588', null), (12, '9999', null)",
                 "insert into DOCPAG (NUMINT, Tipo, FILIAL, FORNECEDOR, DATAEMI, DATAVENC, DATAPGTO, TOTITENS, VALORLCTO, DespesaPag) values "
                 "(100, 'Nota de serviço', '01', 10, '2026-03-10 00:00:00', null, null, 2000, 2000, null), "
                 "(101, 'IRRF', '01', null, '2026-03-10 00:00:00', null, null, 30, 30, 100), "
                 "(102, 'RetençãoCSLL_COFINS_PIS', '01', null, '2026-03-20 00:00:00', null, null, 46.50, 46.50, 100), "
                 "(110, 'RPA', '01', 11, '2026-03-20 00:00:00', '2026-03-30 00:00:00', '2026-03-30 00:00:00', 1000, 1000, null), "
                 "(111, 'INSSRPA', '01', null, '2026-03-20 00:00:00', null, null, 110, 110, 110), "
                 "(112, 'IRRF', '01', null, '2026-03-20 00:00:00', null, null, 0.29, 0.29, 110), "
                 // a code in no list: declared in the file, and so listed here
                 "(120, 'RPA', '01', 12, '2026-03-05 00:00:00', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 500, 500, null)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

TEST_F(ApuracaoDirf, MesesDosBeneficiariosPorTipo)
{
    TApuracaoDirfNova janela(nullptr);
    // The box starts checked when no branch is kept, and while checked the options give "Nenhuma"
    // as the branch. The click unchecks it so that branch 01 can count.
    janela.cbxConsolidar->click();
    Periodo(janela);
    EXPECT_EQ(janela.Opcoes().Dirf.Filial, QStringLiteral("01"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("memBeneficiario")),
              (QStringList{"33344455566 - Bruno Avulso - 12", "22233344405 - Carla Autônoma - 11", "11111111000191 - Fornecedora Dez - 10"}))
        << "by name; the code of no list has its line as the file declares it";
    EXPECT_EQ(textos(r, QStringLiteral("memPessoa")),
              (QStringList{"PESSOA FÍSICA BENEFICIÁRIA DOS RENDIMENTOS", "PESSOA FÍSICA BENEFICIÁRIA DOS RENDIMENTOS",
                           "PESSOA JURÍDICA BENEFICIÁRIA DOS RENDIMENTOS"}));
    // Four codes for three beneficiaries: supplier 10 has one block for its income tax code 1708
    // and another for its joint code 5952.
    EXPECT_EQ(textos(r, QStringLiteral("memCodigo")),
              (QStringList{"Código de retenção 9999", "Código de retenção 0588", "Código de retenção 1708", "Código de retenção 5952"}));
    // This list and the ones below are parallel: position 0 is Bruno, 1 is Carla, 2 and 3 are the
    // two codes of supplier 10. A change in the order of the report moves the values in all of
    // them together.
    EXPECT_EQ(textos(r, QStringLiteral("DetMes")), (QStringList{"Março", "Março", "Março", "Março"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetBase")), (QStringList{"500,00", "1.000,00", "2.000,00", "1.000,00"})) << "46.50 at 4.65 %";
    EXPECT_EQ(textos(r, QStringLiteral("DetINSS")), (QStringList{"0,00", "110,00", "0,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetIRRF")), (QStringList{"0,00", "0,29", "30,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetTF")), (QStringList{"0,00", "0,00", "0,00", "46,50"}));
}

TEST_F(ApuracaoDirf, UmBeneficiarioOrdemEFilialApagada)
{
    {
        // Each case has its own block and window, so a box or text set in one does not reach the
        // next.
        TApuracaoDirfNova janela(nullptr);
        Periodo(janela);
        janela.cbxOrdenar->setChecked(true);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
        ASSERT_TRUE(tela);
        // The numbers are ordered as text: 11111111000191 comes first although, as a number, its
        // 14 digits are greater than the 11 of the two CPFs.
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memBeneficiario")),
                  (QStringList{"11111111000191 - Fornecedora Dez - 10", "22233344405 - Carla Autônoma - 11", "33344455566 - Bruno Avulso - 12"}))
            << "by CNPJ/CPF";
    }
    {
        TApuracaoDirfNova janela(nullptr);
        Periodo(janela);
        janela.cbxOrdenar->setChecked(true);
        // The beneficiary is typed after the box is checked, because it is the change of this text
        // that must clear the ordering.
        janela.edtCadastro->setText(QStringLiteral("10"));
        EXPECT_FALSE(janela.cbxOrdenar->isChecked()) << "one beneficiary is ordered by name";
        // The beneficiary does not narrow the collection: the Dirf part of the options still
        // yields the four lines of all three suppliers, and the chosen number travels beside it in
        // Beneficiario.
        EXPECT_EQ(LinhasDaApuracaoDirf(ColetarDirf(ModuloDados->Empresa, TGeracaoDirf::De2013, janela.Opcoes().Dirf), false).size(), 4u);
        EXPECT_EQ(janela.Opcoes().Beneficiario, 10);
    }
    {
        TApuracaoDirfNova janela(nullptr);
        EXPECT_TRUE(janela.cbxConsolidar->isChecked()) << "no branch kept: every branch";
        EXPECT_EQ(janela.Opcoes().Dirf.Filial, QStringLiteral("Nenhuma"));
        // With the box unchecked and the branch empty there is neither "every branch" nor a code,
        // so Opcoes() throws instead of returning options that would select nothing.
        janela.cbxConsolidar->click();
        EXPECT_TRUE(janela.edtFilial->text().isEmpty());
        EXPECT_THROW(janela.Opcoes(), EErro) << "an erased branch selects nothing: refused";
    }
}

TEST_F(ApuracaoDirf, ArquivoTexto)
{
    TApuracaoDirfNova janela(nullptr);
    // Unchecks the box as in the first test, so the text file is made for one branch and not for
    // all of them.
    janela.cbxConsolidar->click();
    Periodo(janela);
    CompararComOEsperado(janela, QStringLiteral("ApuracaoDirf.txt"));
}

}
