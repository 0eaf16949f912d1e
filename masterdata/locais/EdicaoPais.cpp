#include "masterdata/locais/EdicaoPais.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QLabel>
#include <QMainWindow>

TEdicaoPais::TEdicaoPais(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoPais"));
    setWindowTitle(QStringLiteral("País: Edição"));

    auto *campos = new QFormLayout;
    lblCodigo = new QLabel(QStringLiteral("Código"), this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    edtCodigo = new TDBChave(this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->DefinirDataSource(&dtsTabelaEdicao);
    edtCodigo->SearchField = QStringLiteral("Código");
    // The code is the one of the central bank's table, always typed.
    edtCodigo->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    lblNome = new QLabel(QStringLiteral("Descrição"), this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    edtNome = new TDBEdicao(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->DefinirDataSource(&dtsTabelaEdicao);
    edtNome->DefinirDataField(QStringLiteral("Nome"));
    campos->addRow(lblCodigo, edtCodigo);
    campos->addRow(lblNome, edtNome);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(360, 140);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from País"), QStringLiteral("where Código=:CHAVE")});
    edtCodigo->Loaded();
    edtNome->Loaded();
    TabelaEdicao.open();
    Inicializar();
}

void AbrirEdicaoPais(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoPais(ui::mainWindow(), std::move(solicitante)));
}
