// The delete of a document by number, the balances of an advance and the view of the rows to
// settle, on a company database made by the program.
#include "database/BancoDeTeste.h"
#include "database/CasosDeExclusao.h"
#include "database/Procedimentos.h"

#include <gtest/gtest.h>

namespace {

class ExclusaoDeDocumentos : public ::testing::Test {
protected:
    void SetUp() override { database::RegistrarProcedimentos(); }
    testdb::BancoDeTeste banco_;
};

TEST_F(ExclusaoDeDocumentos, ExcluiODocumentoComOQueEleTemOuRecusaSemMudarNada)
{
    casosdeexclusao::ExclusaoPorNumero(banco_.empresa());
}

TEST_F(ExclusaoDeDocumentos, SaldoESaldoBaixadoDoAdiantamento)
{
    casosdeexclusao::SaldosDosAdiantamentos(banco_.empresa());
}

TEST_F(ExclusaoDeDocumentos, AVisaoTrazOProprioDocumentoECadaParcela)
{
    casosdeexclusao::VisaoDosVencimentos(banco_.empresa());
}

}
