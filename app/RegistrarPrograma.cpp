#include "app/RegistrarPrograma.h"
#include "Repositorio/coreui/RegistroDoDialogo.h"
#include "Repositorio/forms/Formularios.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Cb/PlanoDeContas.h"
#include "banking/RegistroBanking.h"
#include "database/Procedimentos.h"
#include "database/procedures/Numeracao.h"
#include "database/procedures/PlanoDeContas.h"
#include "dbtools/DbUpd.h"
#include "dbtools/StatusDoBanco.h"
#include "fleet/RegistroFleet.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "masterdata/RegistroMasterdata.h"
#include "platform/db/SqliteProvider.h"

void RegistrarPrograma()
{
    db::sqlite::registerProvider();
    database::RegistrarProcedimentos();
    database::RegistrarFuncoesDoPlanoDeContas();
    database::RegistrarProcedimentosDeNumeracao();
    RegistrarPlanoDeContas();
    RegistrarFormularios();
    RegistrarRelatorios();
    RegistrarDialogoConexao();
    RegistrarAtualizacaoDoBanco();
    RegistrarStatusDoBanco();
    RegistrarJanelaPrincipal();
    RegistrarMasterdata();
    RegistrarFleet();
    RegistrarBanking();
}
