/*
 * Shows the link of one map to a service order and a sector, lets the operator change it, and
 * hands the result to the map service. Carregar must run first, since it sets mapa_ and fills the
 * lists. From then on os_ carries the state: the number of the order shown, or null when the typed
 * code belongs to no order. OSEscolhida keeps os_ in step with the code box, MostrarOrdem writes
 * an order into the fields, and btnOkClick gathers them for the write. mostrando_ stops
 * OSEscolhida from acting while the code itself fills the boxes.
 */
#include "CM/mapas/VinculoMapaOS.h"

#include "CM/mapas/ControlesDoMapa_p.h"
#include "CM/mapas/SqlDoMapa_p.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "platform/db/Dataset.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using namespace cm::sqlmapa;

// SetorLivre compares this with the stored option text character by character, so a change of
// accent or case here would leave the sector box open.
const QString kNaoPermitirSetor = QString::fromUtf8("Não permitir mais opções");

// NoInsert keeps typed text out of the list, so findText later tells a loaded entry from a new
// one.
QComboBox *ListaDoVinculo(QWidget *dono, const char *nome, bool editavel = true)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

}

TVinculoMapaOS::TVinculoMapaOS(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("VinculoMapaOS"));
    // two blanks before "setor", as the window has always been captioned
    setWindowTitle(QString::fromUtf8("Vincular mapa com OS e ou  setor"));
    setModal(true);
    auto *l = new QVBoxLayout(this);
    auto *setor = new QFormLayout;
    cbxSetor = ListaDoVinculo(this, "cbxSetor");
    setor->addRow(QStringLiteral("Setor"), cbxSetor);
    l->addLayout(setor);

    gbxOS = new QGroupBox(QStringLiteral("OS"), this);
    gbxOS->setObjectName(QStringLiteral("gbxOS"));
    auto *f = new QFormLayout(gbxOS);
    auto *numero = new QHBoxLayout;
    cbxOS = ListaDoVinculo(gbxOS, "cbxOS");
    edtNumeroOS = cm::controles::Caixa(gbxOS, "edtNumeroOS");
    edtNumeroOS->setReadOnly(true);
    edtNumeroOS->setMaximumWidth(80);
    numero->addWidget(cbxOS, 1);
    numero->addWidget(edtNumeroOS);
    f->addRow(QString::fromUtf8("Número/Código"), numero);
    edtDataSolicitacao = cm::controles::Caixa(gbxOS, "edtDataSolicitacao", 10);
    f->addRow(QString::fromUtf8("Data da solicitação"), edtDataSolicitacao);
    cbxEquipamento = ListaDoVinculo(gbxOS, "cbxEquipamento");
    f->addRow(QStringLiteral("Equipamento"), cbxEquipamento);
    edtHistorico = new QPlainTextEdit(gbxOS);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    edtHistorico->setMaximumHeight(70);
    f->addRow(QString::fromUtf8("Histórico"), edtHistorico);
    auto *tipo = new QHBoxLayout;
    rbtPreventiva = new QRadioButton(QStringLiteral("Preventiva"), gbxOS);
    rbtPreventiva->setObjectName(QStringLiteral("rbtPreventiva"));
    rbtCorretiva = new QRadioButton(QStringLiteral("Corretiva"), gbxOS);
    rbtCorretiva->setObjectName(QStringLiteral("rbtCorretiva"));
    // An auto-exclusive radio button that is checked ignores setChecked(false), so the fields
    // could not be emptied. With it off, a click on the checked button also clears it, and the
    // handlers below keep the two apart.
    rbtPreventiva->setAutoExclusive(false);
    rbtCorretiva->setAutoExclusive(false);
    cbxSubtipo = ListaDoVinculo(gbxOS, "cbxSubtipo", false);
    // The blank entry must stay at index 0, where MostrarOrdem and OSEscolhida go for no subtype.
    cbxSubtipo->addItems({QString(), QStringLiteral("Regular"), QString::fromUtf8("Pré-uso")});
    tipo->addWidget(rbtPreventiva);
    tipo->addWidget(rbtCorretiva);
    tipo->addWidget(cbxSubtipo);
    tipo->addStretch(1);
    f->addRow(QStringLiteral("Tipo"), tipo);
    l->addWidget(gbxOS);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    l->addLayout(botoes);

    // one kind at a time, and none until one is chosen
    connect(rbtPreventiva, &QRadioButton::clicked, this, [this](bool marcado) {
        if (marcado)
            rbtCorretiva->setChecked(false);
    });
    connect(rbtCorretiva, &QRadioButton::clicked, this, [this](bool marcado) {
        if (marcado)
            rbtPreventiva->setChecked(false);
    });
    // activated comes only from a choice by the operator, not from setCurrentIndex;
    // editingFinished covers a code typed and left with Enter or by moving the focus.
    connect(cbxOS, qOverload<int>(&QComboBox::activated), this, [this] { OSEscolhida(); });
    connect(cbxOS->lineEdit(), &QLineEdit::editingFinished, this, [this] { OSEscolhida(); });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            btnOkClick();
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The first cbxSetor line decides. "cbxSetor=Não permitir mais opções" gives false; other text
// after the first equals sign, no such line, or no ModuloDados gives true.
bool TVinculoMapaOS::SetorLivre() const
{
    // the requisition editor's choice for its sector box holds here too
    QStringList opcoes;
    if (ModuloDados)
        ModuloDados->LerOpcoes(QStringLiteral("EdicaoRequisicao"), opcoes);
    for (const QString &linha : opcoes)
        if (linha.section(u'=', 0, 0) == u"cbxSetor")
            return linha.section(u'=', 1) != kNaoPermitirSetor;
    return true;
}

// The link is read before the fields are touched, so a map that raises leaves the window as it
// was.
void TVinculoMapaOS::Carregar(int mapa)
{
    cm::TMapaCotacao servico(ModuloDados->Empresa);
    const cm::TMapaCotacao::VinculoAtual v = servico.LerVinculoDoMapa(mapa);
    mapa_ = mapa;
    requisicao_ = v.Requisicao;
    mostrando_ = true;
    cbxSetor->clear();
    for (const auto d = ler(ModuloDados->Empresa, QString::fromUtf8("select distinct Setor from \"Requisição\" where Setor is not null and Setor <> ''\n"
                                                                    "order by Setor"));
         !d->eof(); d->next())
        cbxSetor->addItem(valor(*d, QStringLiteral("Setor")).toString().trimmed());
    cbxSetor->setCurrentIndex(cbxSetor->findText(v.Setor));
    cbxSetor->setEditText(v.Setor);
    cbxOS->clear();
    for (const auto d = ler(ModuloDados->Empresa, QStringLiteral("select CODOS, TIPOOS, DATASOLIC, NUMOS, EQUIPAMENTO from OSINTERNASM order by CODOS, NUMOS"));
         !d->eof(); d->next())
        cbxOS->addItem(valor(*d, QStringLiteral("CODOS")).toString().trimmed(), valor(*d, QStringLiteral("NUMOS")));
    cbxEquipamento->clear();
    // Index 0 stands for no equipment, and OSEscolhida returns to it when it empties the fields.
    cbxEquipamento->addItem(QString(), QString());
    for (const auto d = ler(ModuloDados->Empresa, QString::fromUtf8("select v.\"Descrição\" as DESCRICAO, e.PREFIXO from EQUIPSM e\n"
                                                                    "join \"Veículo\" v on v.\"Veículo\" = e.\"Veículo\" order by v.\"Descrição\", e.PREFIXO"));
         !d->eof(); d->next()) {
        const QString prefixo = valor(*d, QStringLiteral("PREFIXO")).toString().trimmed();
        // The operator sees prefix and description, while the item data keeps the prefix alone,
        // which MostrarOrdem searches by and btnOkClick sends.
        cbxEquipamento->addItem(prefixo + QStringLiteral(" - ") + valor(*d, QStringLiteral("DESCRICAO")).toString().trimmed(), prefixo);
    }
    mostrando_ = false;
    if (v.OS.isNull()) {
        MostrarOrdem(std::nullopt);
    } else {
        cm::TMapaCotacao::VinculoAtual o = v;
        MostrarOrdem(o);
    }
    cbxOS->setFocus();
}

// With an order, the order's fields are filled from it. Without one, os_ becomes null, the code in
// the box stays, the number is emptied and the detail fields are left as they are.
void TVinculoMapaOS::MostrarOrdem(const std::optional<cm::TMapaCotacao::VinculoAtual> &ordem)
{
    mostrando_ = true;
    os_ = ordem ? ordem->OS : QVariant();
    // Taken before the index changes, because setCurrentIndex can rewrite the edit text and -1
    // empties it; the code is put back afterwards.
    const QString codigo = ordem ? ordem->CodigoOS : cbxOS->currentText();
    {
        const QSignalBlocker bloqueio(cbxOS);
        const int i = ordem ? cbxOS->findData(ordem->OS) : -1;
        cbxOS->setCurrentIndex(i);
        cbxOS->setEditText(codigo);
    }
    edtNumeroOS->setText(ordem ? cm::controles::Texto(ordem->OS) : QString());
    if (ordem || !os_.isNull()) {
        const cm::TMapaCotacao::DadosDaOS d = ordem ? ordem->Ordem : cm::TMapaCotacao::DadosDaOS{};
        edtDataSolicitacao->setText(d.DataSolicitacao.isValid() ? d.DataSolicitacao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        const int e = cbxEquipamento->findData(d.Equipamento);
        cbxEquipamento->setCurrentIndex(e);
        if (e < 0)
            cbxEquipamento->setEditText(d.Equipamento);
        edtHistorico->setPlainText(d.Historico);
        rbtPreventiva->setChecked(d.Tipo.compare(u"P", Qt::CaseInsensitive) == 0);
        rbtCorretiva->setChecked(d.Tipo.compare(u"C", Qt::CaseInsensitive) == 0);
        cbxSubtipo->setCurrentIndex(std::max(0, cbxSubtipo->findText(d.Subtipo)));
    }
    mostrando_ = false;
}

// A code in the list is looked up by the order number in its item data, other text by the code
// itself. An order found is shown; otherwise the entry becomes a new order.
void TVinculoMapaOS::OSEscolhida()
{
    if (mostrando_)
        return;
    const QString texto = cbxOS->currentText().trimmed();
    const int i = cbxOS->findText(texto);
    cm::TMapaCotacao servico(ModuloDados->Empresa);
    // Read before os_ is changed. Only the details of an order shown before are cleared; those
    // typed for a new order survive a correction of its code.
    const bool tinhaOrdem = !os_.isNull();
    std::optional<cm::TMapaCotacao::VinculoAtual> o =
        i >= 0 ? servico.LerOrdemDeServico(cbxOS->itemData(i)) : servico.LerOrdemDeServico({}, texto);
    if (o) {
        MostrarOrdem(o);
        return;
    }
    // a code of no order: a new one, typed in the fields below
    os_ = QVariant();
    edtNumeroOS->clear();
    if (tinhaOrdem) {
        edtDataSolicitacao->clear();
        cbxEquipamento->setCurrentIndex(0);
        edtHistorico->clear();
        rbtPreventiva->setChecked(false);
        rbtCorretiva->setChecked(false);
        cbxSubtipo->setCurrentIndex(0);
    }
}

void TVinculoMapaOS::btnOkClick()
{
    TAmpulheta ampulheta;
    // Settles os_ against the code now in the box, so the checks below do not depend on an earlier
    // signal.
    OSEscolhida();
    const QString setor = cbxSetor->currentText().trimmed();
    const QString codigo = cbxOS->currentText().trimmed();
    if (os_.isNull() && codigo.isEmpty() && setor.isEmpty())
        throw EErro(QString::fromUtf8("Você deve informar a OS e ou o setor"));
    if (!setor.isEmpty() && cbxSetor->findText(setor) < 0 && !SetorLivre())
        throw EErro(QString::fromUtf8("O setor \"%1\" não está entre as opções permitidas").arg(setor));
    cm::TMapaCotacao::VinculoDoMapa v;
    v.Setor = setor;
    v.OS = os_;
    // An existing order goes by its number and a new one by its code: for an unknown code X9, OS
    // is null and CodigoOS is X9.
    v.CodigoOS = os_.isNull() ? codigo : QString();
    if (!os_.isNull() || !codigo.isEmpty()) {
        cm::TMapaCotacao::DadosDaOS d;
        d.DataSolicitacao = cm::controles::Data(edtDataSolicitacao->text());
        const int e = cbxEquipamento->findText(cbxEquipamento->currentText());
        // A listed text yields its prefix from the item data. Free text is trimmed and cut, so
        // ABCDEFGHIJKL becomes ABCDEFGHIJ.
        d.Equipamento = e >= 0 ? cbxEquipamento->itemData(e).toString() : cbxEquipamento->currentText().trimmed().left(10);
        d.Historico = edtHistorico->toPlainText();
        d.Tipo = rbtPreventiva->isChecked() ? QStringLiteral("P") : rbtCorretiva->isChecked() ? QStringLiteral("C") : QString();
        d.Subtipo = cbxSubtipo->currentText();
        v.Ordem = d;
    }
    cm::TMapaCotacao servico(ModuloDados->Empresa);
    try {
        requisicao_ = servico.VincularMapaOS(mapa_, v);
    } catch (...) {
        // the service rolled back what it wrote; the window closes with the error
        reject();
        // Rethrown so the handler of the OK button shows the message; requisicao_ keeps its
        // earlier value.
        throw;
    }
    accept();
}

void AbrirVinculoMapaOS(int mapa)
{
    try {
        // A local of the try block, so it is destroyed before a handler below shows its message.
        TVinculoMapaOS janela(ui::mainWindow());
        janela.Carregar(mapa);
        ui::runModal(&janela);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}
