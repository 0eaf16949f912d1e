/*
 * Turns purchase lines into quotation maps, group by group, and lists the maps still waiting for
 * acknowledgement. GerarMapaCotacao() hands each group to GerarUmMapa(), which saves the header
 * through a map editor, adds the items through the map service and then shows the editor modally.
 * The map is therefore in the database before the buyer decides, and anything but "Continuar"
 * deletes it again. TMapasACotar stands apart from that path: two linked datasets feed its grids,
 * the lower one following the map current in the upper one.
 */
#include "CM/mapas/GeracaoDeMapas.h"

#include "CM/mapas/EdicaoMapaCotacao.h"
#include "CM/mapas/MapaCotacao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

// Cuts each line at its commas; missing fields read as empty text or 0. The quantity takes a point
// as decimal mark, since a comma would start the next field: "01,345,2.5,7" and "01,346,1,7" give
// one group with key 7, place 01 and two lines.
std::vector<GrupoDoMapa> AgruparLinhasDoMapa(const QStringList &linhas)
{
    std::vector<GrupoDoMapa> grupos;
    for (const QString &linha : linhas) {
        const QStringList campos = linha.split(u',');
        const QString local = campos.value(0).trimmed(), chave = campos.value(3).trimmed();
        // Only the last group is compared, so lines of one map must arrive together: keys 7, 7, 8,
        // 7 make three groups, two of them with key 7.
        if (grupos.empty() || grupos.back().Chave != chave)
            grupos.push_back({chave, local, {}});
        grupos.back().Linhas.push_back({campos.value(1).trimmed().toInt(), campos.value(2).trimmed().toDouble(), local});
    }
    return grupos;
}

}

namespace {

// Gives the first column of the first row, or an invalid QVariant when no row comes back, which
// the callers turn into empty text or 0.
QVariant Valor(const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        d.paramByName(it.key()).setValue(it.value());
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

// The number the buyer gives the map, 0 for the place's next; false when cancelled.
bool PedirNumero(QWidget *dono, const QString &local, int &numero)
{
    for (;;) {
        TGerarMapaCotacaoPedeNumero pedido(dono);
        pedido.edtLocal->setText(local);
        pedido.edtDescricao->setText(Valor(QStringLiteral("select DESCLOC from LOCAL where LOCAL = :L"), {{QStringLiteral("L"), local}}).toString());
        if (ui::runModal(&pedido) != int(ui::ModalResult::Ok))
            return false;
        // Text that is no number converts to 0, so "", "abc" and "-5" all end as automatic
        // numbering and skip the check for an existing map below.
        numero = pedido.edtNumero->text().trimmed().toInt();
        if (numero <= 0) {
            numero = 0;
            return true;
        }
        if (Valor(QStringLiteral("select count(*) from MAPCOT where NUMMAP = :N"), {{QStringLiteral("N"), numero}}).toInt() == 0)
            return true;
        MensagemErro(QStringLiteral("Este número de mapa já existe"));
    }
}

// One group's map made, shown and kept or deleted; false when the buyer gave it up.
bool GerarUmMapa(const cm::GrupoDoMapa &grupo)
{
    auto *editor = new TEdicaoMapaCotacao(ui::mainWindow(), 2);
    editor->LiberarAoFechar = false;
    editor->btnFechar->hide();
    editor->btnNovo->setText(QStringLiteral("Continuar"));
    editor->btnExcluir->setText(QStringLiteral("Cancelar"));
    // The old handlers have to go before the new ones are connected: this removes every clicked
    // connection whose receiver is the editor, and would take the two below with it.
    for (QPushButton *b : {editor->btnNovo, editor->btnExcluir})
        QObject::disconnect(b, &QPushButton::clicked, editor, nullptr);
    QObject::connect(editor->btnNovo, &QPushButton::clicked, editor, [editor] { ui::setModalResult(editor, int(ui::ModalResult::Ok)); });
    QObject::connect(editor->btnExcluir, &QPushButton::clicked, editor,
                     [editor] { ui::setModalResult(editor, int(ui::ModalResult::Cancel)); });
    int numero = 0;
    // The number is asked for only with customisation 12 on; otherwise `numero` stays 0. Nothing
    // has been written yet, so giving up only needs the editor deleted.
    if (PersonalizacaoCliente(12) && !PedirNumero(editor, grupo.Local, numero)) {
        delete editor;
        return false;
    }
    int mapa = 0;
    try {
        editor->edtNumero->setText(numero > 0 ? QString::number(numero) : QString());
        editor->edtLocal->setText(grupo.Local);
        editor->edtData->setText(ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy")));
        // The header is saved first because the items need the map number that Mapa() gives
        // afterwards.
        editor->GravarCabecalho();
        mapa = editor->Mapa();
        cm::TMapaCotacao servico(ModuloDados->Empresa);
        for (const cm::LinhaDoMapa &l : grupo.Linhas)
            servico.IncluirItem(mapa, l.Produto, l.Qtde, {}, l.Local, true);
        // The items went in through the service and not through the editor, which must load the
        // map to show them.
        editor->CarregarMapa(mapa);
    } catch (...) {
        delete editor;
        throw;
    }
    // Closing the window by another way counts as giving up, since only Ok keeps the map.
    const bool continuar = ui::runModal(editor) == int(ui::ModalResult::Ok);
    delete editor;
    if (!continuar)
        cm::TMapaCotacao(ModuloDados->Empresa).ExcluirMapa(mapa);
    return continuar;
}

}

TGerarMapaCotacaoPedeNumero::TGerarMapaCotacaoPedeNumero(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("GerarMapaCotacaoPedeNumero"));
    setWindowTitle(QString::fromUtf8("Definir número do mapa a ser gerado"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setPlaceholderText(QStringLiteral("<Auto>"));
    edtNumero->setValidator(nullptr);
    f->addRow(QString::fromUtf8("Número"), edtNumero);
    auto *local = new QHBoxLayout;
    edtLocal = new QLineEdit(this);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    edtLocal->setEnabled(false);
    edtLocal->setMaximumWidth(60);
    edtDescricao = new QLineEdit(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setEnabled(false);
    local->addWidget(edtLocal);
    local->addWidget(edtDescricao, 1);
    f->addRow(QStringLiteral("Local"), local);
    l->addLayout(f);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, l);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    // The result goes both to QDialog, through done(), and to the ui layer, whose runModal()
    // PedirNumero() waits on. It is a ui::ModalResult value, not a QDialog code.
    const auto fechar = [this](ui::ModalResult r) {
        done(int(r));
        ui::setModalResult(this, int(r));
    };
    connect(btnOK, &QPushButton::clicked, this, [fechar] { fechar(ui::ModalResult::Ok); });
    connect(btnCancelar, &QPushButton::clicked, this, [fechar] { fechar(ui::ModalResult::Cancel); });
}

void GerarMapaCotacao(const QStringList &linhas)
{
    TAmpulheta ampulheta;
    for (const cm::GrupoDoMapa &grupo : cm::AgruparLinhasDoMapa(linhas)) {
        // A group without a place is passed over and the run goes on, whereas a map given up ends
        // it.
        if (grupo.Local.isEmpty())
            continue;
        if (!GerarUmMapa(grupo))
            return;
    }
}

// The data sources are built on the datasets' raw pointers, which works because the class declares
// the datasets first: members are initialised in declaration order.
TMapasACotar::TMapasACotar(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), mapas_(std::make_unique<db::Dataset>(QStringLiteral("qryMapas"))),
      itens_(std::make_unique<db::Dataset>(QStringLiteral("qryItens"))), fonteMapas_(std::make_unique<db::DataSource>(mapas_.get())),
      fonteItens_(std::make_unique<db::DataSource>(itens_.get()))
{
    setObjectName(QStringLiteral("MapasACotar"));
    setWindowTitle(QStringLiteral("Mapas a serem cotados"));
    db::Dataset &m = *mapas_;
    m.setConnection(&ModuloDados->Empresa);
    // each row written as it is left
    m.setLockType(db::LockType::Optimistic);
    // Ticking the box stores S, so the map is left out when the query is next opened. A null
    // Ciente does not pass the filter either.
    m.setSql(QStringLiteral("select * from MAPCOT where Ciente = 'N' order by NUMMAP"));
    db::Dataset &i = *itens_;
    i.setConnection(&ModuloDados->Empresa);
    i.setLockType(db::LockType::ReadOnly);
    i.setSql(QStringLiteral("select i.NUMREF, r.Ident, i.QTDE from MapcotIt i join REF r on r.Numref = i.NUMREF\n"
                            "where i.NUMMAP = :NUMMAP order by i.NUMMAPIT"));
    // Feeds :NUMMAP from the current map; this is why the maps are opened before the items further
    // down.
    i.setMasterSource(fonteMapas_.get());

    auto *layout = new QVBoxLayout(this);
    grdMapas = new TGradeEdicao(this);
    grdMapas->setObjectName(QStringLiteral("grdMapas"));
    grdMapas->setUseDatasetFields(false);
    grdMapas->setControlType({QStringLiteral("Ciente;CheckBox;S;N")});
    grdMapas->setSelected({QStringLiteral("Ciente\t4\tCiente"), QString::fromUtf8("NUMMAP\t8\tNúmero\tT"),
                           QStringLiteral("DATINIMAP\t10\tAbertura\tT"), QStringLiteral("DATFECMAP\t10\tNecessidade\tT"),
                           QStringLiteral("LOCAL\t5\tLocal\tT"), QString::fromUtf8("OBSERVACAO\t40\tObservação\tT")});
    grdMapas->setDataSource(fonteMapas_.get());
    layout->addWidget(grdMapas, 2);
    grdItens = new TGradeEdicao(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setUseDatasetFields(false);
    grdItens->setSelected({QStringLiteral("NUMREF\t8\tProduto\tT"), QString::fromUtf8("Ident\t40\tDescrição\tT"),
                           QStringLiteral("QTDE\t10\tQtde\tT")});
    grdItens->setDataSource(fonteItens_.get());
    layout->addWidget(grdItens, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnOK);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    resize(720, 460);

    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMapasACotar::btnOKClick"), [this] { btnOKClick(); }));
    // what is being edited is given up
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        if (mapas_->isEditing())
            mapas_->cancel();
        close();
    });
    m.open();
    i.open();
    InicializarCustomizacao();
}

TMapasACotar::~TMapasACotar()
{
    // The grids are child widgets, deleted by the base class only after the members are gone.
    // Detaching them here keeps them from reaching datasets that no longer exist.
    grdItens->setDataSource(nullptr);
    grdMapas->setDataSource(nullptr);
}

// Only the row still being edited needs posting here. If post() throws, close() is not reached and
// the window stays open.
void TMapasACotar::btnOKClick()
{
    if (mapas_->isEditing())
        mapas_->post();
    close();
}

void AbrirMapasACotar(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMapasACotar(ui::mainWindow(), std::move(solicitante)));
}
