/*
 * Builds the delivery address form over the document's data source and keeps its list of cities
 * matched to the chosen state. The boxes edit the document row in place, and the form posts
 * nothing itself. States come from the shared look-ups when those are open, otherwise from a query
 * of the form's own. The city query takes the state as a parameter and is run again each time the
 * city box gains focus, so the state has to be in the row by then.
 */
#include "masterdata/cadastro/EdicaoEnderecoEntrega.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Modal.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoEnderecoEntrega::TEdicaoEnderecoEntrega(QWidget *dono, db::DataSource *fonte) : TJanela(dono, false), fonte_(fonte)
{
    setObjectName(QStringLiteral("EdicaoEnderecoEntrega"));
    setWindowTitle(QStringLiteral("Endereço de entrega"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // the document editor owns it and frees it with itself
    LiberarAoFechar = false;

    auto *grupo = new QGroupBox(QStringLiteral("Endereço de entrega"), this);
    grupo->setObjectName(QStringLiteral("gbxEnderecoEntrega"));
    auto *campos = new QFormLayout(grupo);
    // The pointer is taken by reference so the member is set here. The group box is the parent of
    // each field, and findChildren on the form still reaches them through it.
    auto edicao = [grupo, campos, fonte](TDBEdicao *&e, const char *nome, const QString &rotulo, const QString &campo) {
        e = new TDBEdicao(grupo, QString::fromLatin1(nome), fonte, campo);
        campos->addRow(rotulo, e);
    };
    edicao(edtEndent, "edtEndent", QStringLiteral("Logradouro"), QStringLiteral("ENDENT"));
    edicao(edtNument, "edtNument", QStringLiteral("Número"), QStringLiteral("NUMENT"));
    edicao(edtCompent, "edtCompent", QStringLiteral("Complemento"), QStringLiteral("COMPENT"));
    edicao(edtBairroent, "edtBairroent", QStringLiteral("Bairro"), QStringLiteral("BAIRROENT"));

    // the shared lookups open now if the start left them for later
    CriarMDConsultas();
    // MDConsultas is tested even after the call above, and its state query must also be open;
    // otherwise the form reads the states itself on the Geral connection.
    db::Dataset *estados = MDConsultas ? &MDConsultas->qryEstado : nullptr;
    if (!estados || !estados->isActive()) {
        if (ModuloDados)
            qryEstados.setConnection(&ModuloDados->Geral);
        qryEstados.setLockType(db::LockType::ReadOnly);
        qryEstados.setSql(QStringLiteral("select Nome, Estado from Estados order by Nome"));
        qryEstados.open();
        estados = &qryEstados;
    }
    edtEstadoent = new TDBEdicaoPesquisa(grupo);
    edtEstadoent->setObjectName(QStringLiteral("edtEstadoent"));
    edtEstadoent->LookupField = QStringLiteral("Estado");
    edtEstadoent->Selected = QStringList{QStringLiteral("Estado\t2\tUF"), QStringLiteral("Nome\t30\tNome")};
    edtEstadoent->CanBeBlank = true;
    edtEstadoent->DefinirDataSource(fonte);
    edtEstadoent->DefinirDataField(QStringLiteral("ESTADOENT"));
    // estados points either to the shared query or to the member qryEstados, never to a local
    // dataset, so it stays valid after the constructor ends.
    edtEstadoent->DefinirLookupTable(estados);

    if (ModuloDados)
        qryCidades.setConnection(&ModuloDados->Geral);
    qryCidades.setLockType(db::LockType::ReadOnly);
    // UF has no value yet, so the query is not opened here; edtCidadeentEnter sets the parameter
    // and opens it.
    qryCidades.setSql(QStringLiteral("select Cidade from Municípios where UF=:UF order by Cidade"));
    edtCidadeent = new TDBEdicaoPesquisa(grupo);
    edtCidadeent->setObjectName(QStringLiteral("edtCidadeent"));
    edtCidadeent->LookupField = QStringLiteral("Cidade");
    edtCidadeent->Selected = QStringList{QStringLiteral("Cidade\t40\tMunicípio")};
    edtCidadeent->CanBeBlank = true;
    edtCidadeent->DefinirDataSource(fonte);
    edtCidadeent->DefinirDataField(QStringLiteral("CIDADEENT"));
    edtCidadeent->DefinirLookupTable(&qryCidades);
    // The filter lets the form see the city box gain focus, which is when its list is read again.
    edtCidadeent->installEventFilter(this);
    campos->addRow(QStringLiteral("Município"), edtCidadeent);
    campos->addRow(QStringLiteral("UF"), edtEstadoent);
    edicao(edtCepent, "edtCepent", QStringLiteral("CEP"), QStringLiteral("CEPENT"));
    edicao(edtFoneent, "edtFoneent", QStringLiteral("Telefone"), QStringLiteral("FONEENT"));

    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    auto *tudo = new QVBoxLayout(this);
    tudo->addWidget(grupo);
    tudo->addLayout(botoes);
    resize(420, 300);

    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    edtEstadoent->Loaded();
    edtCidadeent->Loaded();
    // Fills the city list once for the current document. It has to follow Loaded and the set-up of
    // the look-up table.
    edtCidadeentEnter();
    InicializarCustomizacao();
}

bool TEdicaoEnderecoEntrega::eventFilter(QObject *objeto, QEvent *evento)
{
    // The event is only observed: it still goes on to the base class, so the box receives its
    // focus as usual.
    if (objeto == edtCidadeent && evento->type() == QEvent::FocusIn)
        edtCidadeentEnter();
    return TJanela::eventFilter(objeto, evento);
}

// Reads the cities of the state now in the document row: " SP " in ESTADOENT sets UF to "SP".
// Without a source, an open document or the column, UF is set to empty text and the query is
// opened all the same.
void TEdicaoEnderecoEntrega::edtCidadeentEnter()
{
    db::Dataset *documento = fonte_ ? fonte_->dataset() : nullptr;
    const db::Field *estado = documento && documento->isActive() ? documento->findField(QStringLiteral("ESTADOENT")) : nullptr;
    // The query is closed before the parameter changes, because an open one would go on holding
    // the cities of the previous state.
    qryCidades.close();
    qryCidades.paramByName(QStringLiteral("UF")).setValue(estado ? estado->asString().trimmed() : QString());
    qryCidades.open();
    // Reopening the query is not enough; the combo has to load its list again from the new rows.
    edtCidadeent->CarregarLista();
}

void TEdicaoEnderecoEntrega::btnFecharClick()
{
    // Changed boxes are written to the document row before the form goes. A refused value returns
    // early, leaving the form open and its result unset.
    for (ui::FieldLink *ligacao : findChildren<ui::FieldLink *>())
        if (ligacao->isModified() && !ligacao->commit())
            return;
    ui::setModalResult(this, int(ui::ModalResult::Ok));
    // When not modal the form is only hidden, so the document editor can show the same object
    // again.
    if (!ui::isShownModally(this))
        hide();
}
