/*
 * Builds the editing window for delivery regions and opens it over the main window. The
 * constructor creates the boxes and their form rows, then sets the query, calls
 * CarregarControlesDados over the whole window, opens the dataset and ends with Inicializar, so
 * the controls exist before the data steps run. AbrirEdicaoRegiao is the way in: it passes the
 * requester on by move.
 */
#include "masterdata/locais/EdicaoRegiao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QMainWindow>

TEdicaoRegiao::TEdicaoRegiao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoRegiao"));
    setWindowTitle(QStringLiteral("Região: Edição"));

    auto *campos = new QFormLayout;
    // Makes one bound box and its labelled row. The pointer comes by reference, so the class's own
    // member is set, and the window as parent owns the box.
    auto edicao = [&](TDBEdicao *&e, const QString &nome, const QString &campo, const QString &rotulo) {
        e = new TDBEdicao(this);
        e->setObjectName(nome);
        e->DefinirDataSource(&dtsTabelaEdicao);
        e->DefinirDataField(campo);
        campos->addRow(rotulo, e);
    };
    // The key box does not go through the helper: it takes its table and key column in its
    // constructor instead of a data source and a field.
    edtCodigo = new TChaveDeTexto(this, QStringLiteral("REGIAO"), QStringLiteral("CODREGIAO"));
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaximumWidth(120);
    campos->addRow(QStringLiteral("Código"), edtCodigo);
    edicao(edtDescricao, QStringLiteral("edtDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    edicao(edtRota, QStringLiteral("edtRota"), QStringLiteral("ROTA"), QStringLiteral("Rota"));
    edicao(edtDestino, QStringLiteral("edtDestino"), QStringLiteral("DESTINO"), QStringLiteral("Destino"));
    edicao(edtPrecoFrete, QStringLiteral("edtPrecoFrete"), QStringLiteral("PRECOFRETE"), QStringLiteral("Preço do frete"));
    edicao(edtPopulacao, QStringLiteral("edtPopulacao"), QStringLiteral("POPULACAO"), QStringLiteral("População"));
    edicao(edtValor, QStringLiteral("edtValor"), QStringLiteral("VALOR"), QStringLiteral("Valor de referência"));
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(460, 260);

    TabelaEdicao.setSql(QStringLiteral("select * from REGIAO"));
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();
}

void AbrirEdicaoRegiao(std::unique_ptr<TSolicitante> solicitante)
{
    // Lives until the function returns, so it spans the constructor, which opens the table, as
    // well as the showing.
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoRegiao(ui::mainWindow(), std::move(solicitante)));
}
