// The delete of a document by number, the balances of an advance and the view of the rows to
// settle answer on a PostgreSQL server as on an SQLite folder.
#include "database/CasosDeExclusao.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/Esquema.h"
#include "database/Procedimentos.h"

#include <gtest/gtest.h>

namespace {

class ExclusaoDeDocumentosNoServidor : public PgFixture {
protected:
    void SetUp() override
    {
        PgFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentos();
        connect(QStringLiteral("TabelasQVR"));
        pg = &connect(QStringLiteral("Empresa"));
        database::AplicarEsquema(*opened.front(), database::TipoBanco::Geral);
        database::AplicarEsquema(*pg, database::TipoBanco::Empresa);
    }
    db::Connection *pg = nullptr;
};

}

TEST_F(ExclusaoDeDocumentosNoServidor, ExcluiODocumentoComOQueEleTemOuRecusaSemMudarNada)
{
    casosdeexclusao::ExclusaoPorNumero(*pg);
}

TEST_F(ExclusaoDeDocumentosNoServidor, SaldoESaldoBaixadoDoAdiantamento)
{
    casosdeexclusao::SaldosDosAdiantamentos(*pg);
}

TEST_F(ExclusaoDeDocumentosNoServidor, AVisaoTrazOProprioDocumentoECadaParcela)
{
    casosdeexclusao::VisaoDosVencimentos(*pg);
}
