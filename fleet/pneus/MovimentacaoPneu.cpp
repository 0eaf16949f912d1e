/*
 * Shows the dialog for moving one tyre and turns what the user confirms into a TMovimentoDePneu
 * for GravarMovimentacaoPneu. Preparar loads the origin and destination sides through Ler, picks
 * one of four modes and fills the fields. When the user leaves a code or date field, the exit
 * handlers reload the side or its meter and AtualizarPaineis redraws both panels from origem_ and
 * destino_. btnOKClick then builds the movement from those two sides rather than from the typed
 * codes, and closes the dialog only if the writing succeeds. The rubber and tread lists appear
 * just for a tyre back from retreading, and can be closed to new values.
 */
#include "fleet/pneus/MovimentacaoPneu.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "fleet/Veiculo.h"
#include "fleet/os/AcessoDaOS_p.h"
#include "fleet/pneus/GravacaoDePneus.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QMenu>
#include <QPushButton>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

using namespace os_detalhe;

namespace {

// The meter fields keep two decimals, so their smallest value above zero is 0.01; anything under
// this limit counts as not filled in.
constexpr double kZero = 4e-7;

// Holds the function that shows the dialog, in a static that RegistrarAberturaDaMovimentacaoPneu
// can replace. Without a replacement it is a modal exec() that answers true on acceptance.
std::function<bool(TMovimentacaoPneu &)> &Exibir()
{
    static std::function<bool(TMovimentacaoPneu &)> f = [](TMovimentacaoPneu &d) { return d.exec() == QDialog::Accepted; };
    return f;
}

// Negative values cannot be typed, which leaves 0 free to mean "not informed" for both meters and
// tread depths.
QDoubleSpinBox *Numero(QWidget *dono, const char *nome)
{
    auto *e = new QDoubleSpinBox(dono);
    e->setObjectName(QLatin1String(nome));
    e->setRange(0, 1e9);
    e->setDecimals(2);
    e->setGroupSeparatorShown(true);
    return e;
}

}

// Builds the widgets and connections once; which of them are visible depends on the movement and
// is settled later by Preparar and the methods it calls.
TMovimentacaoPneu::TMovimentacaoPneu(QWidget *dono) : QDialog(dono)
{
    // Must come before the settings are prepared below, since Memoria takes its form name from
    // objectName().
    setObjectName(QStringLiteral("MovimentacaoPneu"));
    setWindowTitle(QString::fromUtf8("Movimentação de pneu"));
    auto *principal = new QVBoxLayout(this);
    auto *lados = new QHBoxLayout;
    auto *formOrigem = new QFormLayout, *formDestino = new QFormLayout;
    edtPneu = new QLineEdit(this);
    edtPneu->setObjectName(QStringLiteral("edtPneu"));
    edtPneu->setMaxLength(6);
    lblOrigem = new QLabel(this);
    lblOrigem->setObjectName(QStringLiteral("lblOrigem"));
    lblLegendaMedidor = new QLabel(this);
    edtMedidor = Numero(this, "edtMedidor");
    edtSulco = Numero(this, "edtSulco");
    lblRecapagem = new QLabel(this);
    lblRecapagem->setObjectName(QStringLiteral("lblRecapagem"));
    lblRecapagem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    imgOrigem = new QLabel(this);
    imgOrigem->setObjectName(QStringLiteral("imgOrigem"));
    imgDestino = new QLabel(this);
    imgDestino->setObjectName(QStringLiteral("imgDestino"));
    cbxBorracha = new QComboBox(this);
    cbxBorracha->setObjectName(QStringLiteral("cbxBorracha"));
    cbxBorracha->setEditable(true);
    cbxDesenho = new QComboBox(this);
    cbxDesenho->setObjectName(QStringLiteral("cbxDesenho"));
    cbxDesenho->setEditable(true);
    formOrigem->addRow(QString::fromUtf8("Pneu:"), edtPneu);
    formOrigem->addRow(lblOrigem);
    formOrigem->addRow(lblLegendaMedidor, edtMedidor);
    formOrigem->addRow(QString::fromUtf8("Sulco:"), edtSulco);
    // a small picture beside the retreading memo, or a large one alone
    auto *recapagem = new QHBoxLayout;
    recapagem->addWidget(imgOrigem, 0, Qt::AlignLeft | Qt::AlignTop);
    recapagem->addWidget(lblRecapagem, 1);
    formOrigem->addRow(recapagem);
    // the rubber and pattern lists take a new value until closed ("Não permitir mais opções")
    ppmOpcoesCampo = new QMenu(this);
    ppmOpcoesCampo->setObjectName(QStringLiteral("ppmOpcoesCampo"));
    opmNaoPermitirMaisOpcoes = ppmOpcoesCampo->addAction(TOpcoesDosCampos::kNaoPermitir);
    opmNaoPermitirMaisOpcoes->setObjectName(QStringLiteral("opmNaoPermitirMaisOpcoes"));
    opmNaoPermitirMaisOpcoes->setCheckable(true);
    opmEditarOpcoes = ppmOpcoesCampo->addAction(QString::fromUtf8("Editar opções..."));
    opmEditarOpcoes->setObjectName(QStringLiteral("opmEditarOpcoes"));
    for (QComboBox *c : {cbxBorracha, cbxDesenho}) {
        // Enter in the list must not add the typed text as an item; whether a new value is
        // accepted is decided by cbxNotInList.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(c, &QWidget::customContextMenuRequested, this, [this, c](const QPoint &ponto) {
            // Set before popup(), because aboutToShow then reads the target to tick the menu item.
            alvoDasOpcoes_ = c;
            ppmOpcoesCampo->popup(c->mapToGlobal(ponto));
        });
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, c] { cbxNotInList(c); });
    }
    connect(ppmOpcoesCampo, &QMenu::aboutToShow, this, [this] { ppmOpcoesCampoPopup(); });
    connect(opmNaoPermitirMaisOpcoes, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TMovimentacaoPneu::opmNaoPermitirMaisOpcoesClick"), [this] { opmNaoPermitirMaisOpcoesClick(); }));
    connect(opmEditarOpcoes, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TMovimentacaoPneu::opmEditarOpcoesClick"), [this] { opmEditarOpcoesClick(); }));
    Opcoes.Ler();
    Memoria.setFormName(objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    registro_ = std::make_shared<settings::RegistryStorage>();
    ConfigurarMemoriaRegistro(Memoria, registro_);
    // Runs when showEvent restores the position, so the settings and list options are read again
    // at that point, not only when the dialog is built.
    Posicionamento.beforeRestore = [this] {
        ConfigurarMemoriaRegistro(Memoria, registro_);
        // the lists' state as another workstation may have left it
        Opcoes.Ler();
    };
    formOrigem->addRow(QString::fromUtf8("Borracha:"), cbxBorracha);
    formOrigem->addRow(QString::fromUtf8("Desenho:"), cbxDesenho);
    edtPneu2 = new QLineEdit(this);
    edtPneu2->setObjectName(QStringLiteral("edtPneu2"));
    edtPneu2->setMaxLength(6);
    lblDestino = new QLabel(this);
    lblDestino->setObjectName(QStringLiteral("lblDestino"));
    lblLegendaMedidor2 = new QLabel(this);
    edtMedidor2 = Numero(this, "edtMedidor2");
    edtSulco2 = Numero(this, "edtSulco2");
    formDestino->addRow(QString::fromUtf8("Pneu:"), edtPneu2);
    formDestino->addRow(lblDestino);
    formDestino->addRow(imgDestino);
    formDestino->addRow(lblLegendaMedidor2, edtMedidor2);
    formDestino->addRow(QString::fromUtf8("Sulco:"), edtSulco2);
    // This sign of a two-way exchange is shown only when the destination holds a tyre; the plain
    // arrow beside it stays for every movement.
    shbEsquerda = new QLabel(QStringLiteral("⇄"), this);
    shbEsquerda->setObjectName(QStringLiteral("shbEsquerda"));
    lados->addLayout(formOrigem);
    lados->addWidget(shbEsquerda);
    lados->addWidget(new QLabel(QStringLiteral("→"), this));
    lados->addLayout(formDestino);
    principal->addLayout(lados);
    auto *rodape = new QFormLayout;
    edtData = new QDateEdit(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    edtHistorico = new QLineEdit(this);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    edtHistorico->setMaxLength(100);
    rodape->addRow(QStringLiteral("Data:"), edtData);
    rodape->addRow(QString::fromUtf8("Observações:"), edtHistorico);
    principal->addLayout(rodape);
    auto *botoes = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Enter pressed in a field is taken by keyPressEvent to move the focus, so it does not trigger
    // this default button from there.
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    principal->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, &TMovimentacaoPneu::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // editingFinished comes with Enter or when the field loses the focus, and that is what loads a
    // typed code into origem_ or destino_ before the movement can be confirmed.
    connect(edtPneu, &QLineEdit::editingFinished, this, &TMovimentacaoPneu::edtPneuExit);
    connect(edtPneu2, &QLineEdit::editingFinished, this, &TMovimentacaoPneu::edtPneu2Exit);
    connect(edtData, &QDateEdit::editingFinished, this, &TMovimentacaoPneu::edtDataExit);
}

// Reads one side of the movement. The condition is pasted into the SQL as a column expression, so
// callers pass a fixed column name and the user's text goes only through the :V parameter. No tyre
// found gives a side whose pneu is 0, which the callers test.
TMovimentacaoPneu::TLado TMovimentacaoPneu::Ler(const QString &condicao, const QVariant &valor) const
{
    TLado l;
    // Preparar passes a null value when no tyre was chosen, and a blank code field arrives here as
    // spaces or nothing; neither reaches the database.
    if (!ModuloDados || valor.isNull() || valor.toString().trimmed().isEmpty())
        return l;
    // the newest tyre of a code typed
    const QList<Linha> r = os_detalhe::Ler(ModuloDados->Empresa,
        QString::fromUtf8("select top 1 p.ID_Pneu, p.Código, dbo.ObterStatusPneu(p.ID_Pneu) as Situação, p.Veículo, p.Posição, p.Eixo, "
                          "v.Descrição, v.UnidadeMedidor, pi.NUMPED, pe.DATAEMI as Remessa, f.NOMECAD as [Nome fornecedor], r.Dimensão, "
                          "ns.NUMINT as [Ni NS], ns.CODDOC as [Código NS], ns.NUMDOC as [Nº NS], ns.SERDOC as [Série NS], ns.DATAEMI as Entrega "
                          "from PNEU p left join Veículo v on v.Veículo = p.Veículo left join REF r on r.NUMREF = p.NUMREF "
                          "left join PneuHis h on h.ID_PneuHis = dbo.ObterUltPneuHis(p.ID_Pneu) "
                          "left join PEDIDOIT pi on pi.ID_ITEM = h.ID_PEDIDOIT left join PEDIDO pe on pe.NUMPED = pi.NUMPED "
                          "left join CADASTRO f on f.NUMCAD = pe.FORNECEDOR "
                          "left join DOCPAGIT nsi on nsi.Id_ItemPedidoIt = pi.ID_ITEM left join DOCPAG ns on ns.NUMINT = nsi.NUMINT "
                          "where %1 = :V order by p.ID_Pneu desc").arg(condicao),
        {{"V", valor}});
    if (r.isEmpty())
        return l;
    const Linha &x = r.front();
    l.pneu = Campo(x, "ID_Pneu").toInt();
    l.codigo = Texto(x, "Código");
    l.situacao = Texto(x, "Situação");
    l.veiculo = Campo(x, "Veículo").toInt();
    l.posicao = Texto(x, "Posição");
    l.eixo = Texto(x, "Eixo");
    l.unidade = Texto(x, "UnidadeMedidor");
    l.numped = Campo(x, "NUMPED");
    l.fornecedor = Texto(x, "Nome fornecedor");
    l.dimensao = Texto(x, "Dimensão");
    // A null date becomes an invalid QDate, which DadosDaRecapagem shows as blank.
    l.remessa = Campo(x, "Remessa").toDateTime().date();
    l.entrega = Campo(x, "Entrega").toDateTime().date();
    if (!Campo(x, "Ni NS").isNull())
        l.nota = Campo(x, "Ni NS").toString() + u' ' + Texto(x, "Código NS") + Texto(x, "Nº NS") + Texto(x, "Série NS");
    // The description is filled only for a mounted tyre, as number and name, for example "12-"
    // followed by the text of vehicle 12.
    if (l.situacao == u"Veículo")
        l.descricao = QString::number(l.veiculo) + u'-' + Texto(x, "Descrição");
    // A unit beginning with K means distance and is labelled as an odometer; any other unit, an
    // empty one included, is labelled as an hour meter.
    l.legenda = l.unidade.startsWith(u'K') ? QString::fromUtf8("Odômetro:") : QString::fromUtf8("Horímetro:");
    return l;
}

// Answers 0 without a vehicle, which btnOKClick treats as a meter still to be filled in. It also
// leaves the Veiculo object selected on this vehicle, so code that uses that object afterwards
// must select its own vehicle first.
double TMovimentacaoPneu::MedidorNaData(int veiculo, const QDateTime &data) const
{
    if (veiculo <= 0 || !Veiculo)
        return 0;
    Veiculo->SelecionarVeiculo(veiculo);
    return Veiculo->ObterMedidorNaData(data);
}

// Sets up the dialog for one movement and must run before it is shown. A pneu of 0 lets the user
// type the tyre; the other arguments describe the destination as a tyre to replace, a wheel
// position or a situation.
void TMovimentacaoPneu::Preparar(int pneu, int pneuDestino, const QString &situacao, int veiculo, const QString &posicao, const QString &eixo)
{
    // Kept apart from destino_ because edtPneu2Exit overwrites that side and must be able to
    // return to the situation first asked for.
    situacao_ = situacao;
    posicao_ = posicao;
    eixo_ = eixo;
    origem_ = Ler(QStringLiteral("p.ID_Pneu"), pneu > 0 ? QVariant(pneu) : QVariant());
    edtPneu->setText(origem_.codigo);
    edtHistorico->clear();
    edtData->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    edtMedidor->setValue(MedidorNaData(origem_.veiculo, {}));
    destino_ = Ler(QStringLiteral("p.ID_Pneu"), pneuDestino > 0 ? QVariant(pneuDestino) : QVariant());
    // The order of the tests decides: a mounted destination tyre makes an exchange even if a
    // vehicle was also given, and a vehicle makes a mounting even if the moving tyre is now on
    // another one.
    if (destino_.pneu > 0 && destino_.situacao == u"Veículo")
        modo_ = Troca;
    else if (veiculo > 0)
        modo_ = Montagem;
    else if (origem_.situacao == u"Veículo")
        modo_ = Remocao;
    else
        modo_ = MudancaDeSituacao;
    switch (modo_) {
    case Troca:
        setWindowTitle(QStringLiteral("Troca de pneu"));
        edtPneu2->setText(destino_.codigo);
        // The replaced tyre was chosen by the caller, so its code is shown but can be neither
        // changed nor focused.
        edtPneu2->setReadOnly(true);
        edtPneu2->setFocusPolicy(Qt::NoFocus);
        // When both tyres are on the same vehicle AtualizarPaineis hides this field, and the value
        // copied here is what lets the check in btnOKClick pass. A tyre coming from stock copies
        // 0, so the user has to inform the vehicle's meter.
        edtMedidor2->setValue(edtMedidor->value());
        break;
    case Montagem: {
        setWindowTitle(QStringLiteral("Montagem de pneu"));
        const QList<Linha> v = os_detalhe::Ler(ModuloDados->Empresa, QString::fromUtf8("select Descrição, UnidadeMedidor from Veículo where Veículo = :V"),
                                               {{"V", veiculo}});
        // An empty wheel position has no tyre to read, so this side is built by hand. Its pneu
        // stays without a tyre, and btnOKClick takes vehicle, position and axle from it.
        destino_ = {};
        destino_.situacao = QString::fromUtf8("Veículo");
        destino_.veiculo = veiculo;
        destino_.posicao = posicao;
        destino_.eixo = eixo;
        if (!v.isEmpty()) {
            destino_.descricao = QString::number(veiculo) + u'-' + Texto(v.front(), "Descrição");
            destino_.unidade = Texto(v.front(), "UnidadeMedidor");
        }
        // The comma operator selects the vehicle first, as the unit asked for next is that of the
        // selected vehicle.
        destino_.legenda = Veiculo ? (Veiculo->SelecionarVeiculo(veiculo), Veiculo->ObterUnidadeMedidor()) : QString();
        edtMedidor2->setValue(MedidorNaData(veiculo, {}));
        break;
    }
    case Remocao:
    case MudancaDeSituacao:
        setWindowTitle(QString::fromUtf8("Movimentação de pneu"));
        destino_ = {};
        destino_.situacao = situacao;
        break;
    }
    // In a removal the second code is optional: typing a tyre that is mounted turns the removal
    // into an exchange.
    edtPneu2->setVisible(modo_ == Troca || modo_ == Remocao);
    edtSulco2->setVisible(modo_ == Troca || modo_ == Remocao);
    // A tyre given by the caller is fixed, and edtPneuExit relies on this flag to leave the loaded
    // origin alone.
    edtPneu->setReadOnly(pneu > 0);
    if (pneu > 0)
        edtPneu->setFocusPolicy(Qt::NoFocus);
    ConfigurarRetornoRecapagem();
    AtualizarPaineis();
}

void TMovimentacaoPneu::showEvent(QShowEvent *e)
{
    // Spontaneous show events come from the window system, for example after the window was
    // minimised. Skipping them keeps the window where the user has put it meanwhile.
    QDialog::showEvent(e);
    if (!e->spontaneous())
        Posicionamento.restore();
}

void TMovimentacaoPneu::keyPressEvent(QKeyEvent *e)
{
    // Enter works like Tab. The keypad's Enter arrives with KeypadModifier set, so that flag is
    // masked out before asking for no modifiers; Enter with Ctrl, Shift or Alt goes on to QDialog.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Accepting and rejecting both pass through here. The position is saved before QDialog::done hides
// the window, and a dialog that was not on screen does not overwrite the stored one.
void TMovimentacaoPneu::done(int resultado)
{
    if (isVisible())
        Posicionamento.save();
    QDialog::done(resultado);
}

void TMovimentacaoPneu::ppmOpcoesCampoPopup()
{
    if (!alvoDasOpcoes_)
        alvoDasOpcoes_ = cbxBorracha;
    // The item says "do not allow more", so its tick is the opposite of Permitidas.
    opmNaoPermitirMaisOpcoes->setChecked(!Opcoes.Permitidas(alvoDasOpcoes_->objectName()));
}

void TMovimentacaoPneu::opmNaoPermitirMaisOpcoesClick()
{
    if (!alvoDasOpcoes_)
        alvoDasOpcoes_ = cbxBorracha;
    // Triggering a checkable action has already flipped its tick, so it is set again to the state
    // that Alternar reports.
    opmNaoPermitirMaisOpcoes->setChecked(Opcoes.Alternar(alvoDasOpcoes_->objectName()));
}

void TMovimentacaoPneu::opmEditarOpcoesClick()
{
    if (!alvoDasOpcoes_)
        alvoDasOpcoes_ = cbxBorracha;
    TOpcoesCampoEdicao editor(this);
    // The editor works on the PNEU column behind the list, and the lists are read again only after
    // it is accepted.
    editor.Editar(alvoDasOpcoes_ == cbxDesenho ? QStringLiteral("Desenho") : QStringLiteral("Borracha"), QStringLiteral("Pneu"));
    if (editor.exec() == QDialog::Accepted)
        CarregarListas();
}

// Decides whether the text in a list may stay. The "aceito" property of the widget remembers the
// last text accepted, and a refusal puts it back, so the list never keeps a refused value.
bool TMovimentacaoPneu::cbxNotInList(QComboBox *lista)
{
    const QString texto = lista->currentText().trimmed();
    // a value of the list, or a new one while the list is open
    if (texto.isEmpty() || lista->findText(texto, Qt::MatchFixedString) >= 0 || Opcoes.Permitidas(lista->objectName())) {
        lista->setProperty("aceito", texto);
        return true;
    }
    lista->setCurrentText(lista->property("aceito").toString());
    return false;
}

// Refills both lists with the distinct values already used in PNEU, so a value written with one
// tyre is offered for the next.
void TMovimentacaoPneu::CarregarListas()
{
    for (auto [lista, coluna] : {std::pair{cbxBorracha, "Borracha"}, std::pair{cbxDesenho, "Desenho"}}) {
        // clear() also empties the edit line, so the text is saved here and put back after the
        // items are loaded.
        const QString atual = lista->currentText();
        lista->clear();
        for (const Linha &l : os_detalhe::Ler(ModuloDados->Empresa,
                 QStringLiteral("select distinct %1 from PNEU where %1 is not null order by %1").arg(QLatin1String(coluna))))
            lista->addItem(Texto(l, coluna));
        lista->setCurrentText(atual);
        // The text kept becomes the accepted one, even if it is no longer among the items.
        lista->setProperty("aceito", atual.trimmed());
    }
}

void TMovimentacaoPneu::ConfigurarRetornoRecapagem()
{
    // Being at the retreader is not enough: without a purchase order there is nothing to show and
    // the rubber and tread are not asked for. btnOKClick reads the two lists only while they are
    // visible, so this also decides whether they are written.
    const bool retorno = origem_.situacao == u"Recapagem" && !origem_.numped.isNull();
    cbxBorracha->setVisible(retorno);
    cbxDesenho->setVisible(retorno);
    lblRecapagem->setVisible(retorno);
    if (!retorno || !ModuloDados)
        return;
    // CarregarListas preserves the current text, so it must be cleared first or the choice made
    // for the previous tyre would pass to this one.
    for (QComboBox *lista : {cbxBorracha, cbxDesenho})
        lista->setCurrentText(QString());
    CarregarListas();
    lblRecapagem->setText(DadosDaRecapagem(origem_));
}

// Gives the memo's six lines, or nothing for a tyre in another situation. Missing dates leave
// their label with an empty value.
QString TMovimentacaoPneu::DadosDaRecapagem(const TLado &l)
{
    if (l.situacao != u"Recapagem")
        return {};
    const auto data = [](const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    return QStringList{QStringLiteral("Pedido: ") + l.numped.toString(), QStringLiteral("Recapador: ") + l.fornecedor,
                       QStringLiteral("Remessa: ") + data(l.remessa), QStringLiteral("Nota: ") + l.nota, QStringLiteral("Entrega: ") + data(l.entrega),
                       QString::fromUtf8("Dimensão: ") + l.dimensao}
        .join(u'\n');
}

// Draws the picture in proportion to its side, so no image files are needed. With a side of 40 the
// tyre is a circle of 28 starting at 2, the hub a circle of 12 inside it, and the badge starts at
// 20 and ends just before 40.
QPixmap ImagemDaSituacaoPneu(const QString &situacao, int lado)
{
    // a tyre with the mark of its situation
    struct Marca {
        const char *situacao;
        QColor cor;
        const char *letra;
    };
    static const Marca marcas[] = {{"Estoque", QColor(0, 120, 0), "E"},    {"Conserto", QColor(200, 120, 0), "C"}, {"Recapagem", QColor(0, 80, 180), "R"},
                                   {"Sucata", QColor(150, 0, 0), "S"}, {"Baixado", QColor(90, 90, 90), "B"}};
    const Marca *m = nullptr;
    for (const Marca &x : marcas)
        if (situacao == QString::fromUtf8(x.situacao))
            m = &x;
    // A mounted tyre has no mark, so its situation, like an unknown one, gives a null pixmap;
    // AtualizarPaineis hides the label in that case.
    if (!m || lado <= 0)
        return {};
    QPixmap figura(lado, lado);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pneu(lado * 0.05, lado * 0.05, lado * 0.7, lado * 0.7);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(pneu);
    p.setBrush(QColor(190, 190, 190));
    p.drawEllipse(pneu.adjusted(lado * 0.2, lado * 0.2, -lado * 0.2, -lado * 0.2));
    const QRectF selo(lado * 0.5, lado * 0.5, lado * 0.48, lado * 0.48);
    p.setBrush(m->cor);
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(selo);
    QFont fonte = p.font();
    fonte.setBold(true);
    // A side of 40 gives a letter of 12 pixels and one of 77 gives 23; the minimum of 6 matters
    // only for sides under 20.
    fonte.setPixelSize(qMax(6, int(lado * 0.3)));
    p.setFont(fonte);
    p.drawText(selo, Qt::AlignCenter, QString::fromLatin1(m->letra));
    return figura;
}

// Redraws everything that depends on the two sides and changes neither of them, so it can be
// called after any change to origem_ or destino_.
void TMovimentacaoPneu::AtualizarPaineis()
{
    const bool origemNoVeiculo = origem_.situacao == u"Veículo";
    lblOrigem->setText(origemNoVeiculo ? origem_.descricao + QStringLiteral(" ") + origem_.posicao : origem_.situacao);
    lblLegendaMedidor->setText(origem_.legenda);
    lblLegendaMedidor->setVisible(origemNoVeiculo);
    edtMedidor->setVisible(origemNoVeiculo);
    const bool destinoNoVeiculo = destino_.situacao == u"Veículo";
    // With both sides on the same vehicle one reading is enough, so the second meter is shown only
    // when the destination is another vehicle or the origin is not mounted.
    const bool mesmoVeiculo = destinoNoVeiculo && destino_.veiculo == origem_.veiculo;
    lblDestino->setText(destinoNoVeiculo ? destino_.descricao + QStringLiteral(" ") + destino_.posicao : destino_.situacao);
    lblLegendaMedidor2->setText(destino_.legenda);
    lblLegendaMedidor2->setVisible(destinoNoVeiculo && !mesmoVeiculo);
    edtMedidor2->setVisible(destinoNoVeiculo && !mesmoVeiculo);
    shbEsquerda->setVisible(destino_.pneu > 0);
    // the situations' pictures: the origin's small beside the retreading memo
    const bool memo = origem_.situacao == u"Recapagem" && !origem_.numped.isNull();
    // No picture is drawn before a tyre is loaded or while it is on a vehicle. The side is 40 when
    // the retreading memo needs the room and 77 otherwise.
    const QPixmap origem = origemNoVeiculo || origem_.pneu <= 0 ? QPixmap() : ImagemDaSituacaoPneu(origem_.situacao, memo ? 40 : 77);
    imgOrigem->setPixmap(origem);
    imgOrigem->setVisible(!origem.isNull());
    const QPixmap destino = destinoNoVeiculo ? QPixmap() : ImagemDaSituacaoPneu(destino_.situacao);
    imgDestino->setPixmap(destino);
    imgDestino->setVisible(!destino.isNull());
}

void TMovimentacaoPneu::edtPneuExit()
{
    if (edtPneu->isReadOnly())
        return;
    origem_ = Ler(QString::fromUtf8("p.Código"), edtPneu->text().trimmed());
    // The meter is read for the date in the dialog, as the user may have changed it before typing
    // the code.
    edtMedidor->setValue(MedidorNaData(origem_.veiculo, QDateTime(edtData->date(), QTime(0, 0))));
    // Preparar had no tyre to look at when the code is typed here, so the mode is corrected once
    // the tyre turns out to be mounted.
    if (modo_ == MudancaDeSituacao && origem_.situacao == u"Veículo")
        modo_ = Remocao;
    ConfigurarRetornoRecapagem();
    AtualizarPaineis();
}

void TMovimentacaoPneu::edtPneu2Exit()
{
    // Only a removal lets this code be typed; in an exchange the destination was fixed by
    // Preparar.
    if (modo_ != Remocao || edtPneu2->isReadOnly())
        return;
    const QString codigo = edtPneu2->text().trimmed();
    if (codigo.isEmpty()) {
        // Clearing the code goes back to a plain removal to the situation first asked for.
        destino_ = {};
        destino_.situacao = situacao_;
    } else {
        destino_ = Ler(QString::fromUtf8("p.Código"), codigo);
        // An unknown code is treated like an empty one. A tyre that exists but is not mounted
        // stays in destino_, and btnOKClick refuses it with its code in the message.
        if (destino_.pneu == 0)
            destino_.situacao = situacao_;
    }
    AtualizarPaineis();
}

// The readings follow the date, so a meter value typed before the date field is left gets replaced
// by the one found for that day.
void TMovimentacaoPneu::edtDataExit()
{
    const QDateTime data(edtData->date(), QTime(0, 0));
    edtMedidor->setValue(MedidorNaData(origem_.veiculo, data));
    if (destino_.veiculo > 0)
        edtMedidor2->setValue(MedidorNaData(destino_.veiculo, data));
}

void TMovimentacaoPneu::btnOKClick()
{
    TAmpulheta ampulheta;
    // The origin counts only once its code was found; a code that matched nothing leaves pneu at 0
    // and stops here.
    if (origem_.pneu <= 0) {
        MensagemErro(QString::fromUtf8("Favor informar o pneu a movimentar"));
        return;
    }
    const QString erro = QString::fromUtf8("Favor informar o campo '%1' do veículo onde está montado o pneu código %2");
    // A mounted tyre cannot move without its vehicle's reading. The message names the field by the
    // side's own label, odometer or hour meter.
    if (origem_.situacao == u"Veículo" && edtMedidor->value() < kZero) {
        MensagemErro(erro.arg(origem_.legenda, origem_.codigo));
        return;
    }
    if (destino_.situacao == u"Veículo" && edtMedidor2->value() < kZero) {
        MensagemErro(erro.arg(destino_.legenda, destino_.codigo));
        return;
    }
    TMovimentoDePneu m;
    m.pneu = origem_.pneu;
    // Midnight is enough because the date check in GravarMovimentacaoPneu compares days, so a
    // second movement on the same day is accepted.
    m.data = QDateTime(edtData->date(), QTime(0, 0));
    m.historico = edtHistorico->text().trimmed();
    m.medidor = edtMedidor->value();
    // A depth of 0 is left as a null QVariant, so the writing keeps the Sulco already registered
    // for the tyre instead of replacing it with zero.
    if (edtSulco->value() > 0)
        m.sulco = edtSulco->value();
    if (edtSulco2->isVisible() && edtSulco2->value() > 0)
        m.sulcoDestino = edtSulco2->value();
    if (cbxBorracha->isVisible()) {
        // a value refused by a closed list is not written
        for (QComboBox *lista : {cbxBorracha, cbxDesenho})
            cbxNotInList(lista);
        m.borracha = cbxBorracha->currentText().trimmed();
        m.desenho = cbxDesenho->currentText().trimmed();
    }
    // The loaded side decides here and not modo_, which is still Remocao when the user typed a
    // mounted tyre as the second code. Vehicle and position are left out because the writing takes
    // them from the replaced tyre's row.
    if (destino_.pneu > 0 && destino_.situacao == u"Veículo") {
        m.pneuDestino = destino_.pneu;
    } else if (modo_ == Montagem) {
        m.veiculo = destino_.veiculo;
        m.posicao = destino_.posicao;
        m.eixo = destino_.eixo;
    } else {
        if (destino_.pneu > 0) {
            // only a mounted tyre typed as the destination takes part in the movement
            MensagemErro(QString::fromUtf8("O pneu %1 não está montado em um veículo.").arg(destino_.codigo));
            return;
        }
        m.situacao = situacao_;
    }
    try {
        GravarMovimentacaoPneu(ModuloDados->Empresa, m);
    } catch (const std::exception &e) {
        // The dialog stays open with everything typed, so the user can correct it and confirm
        // again after a refusal.
        MostrarException(this, e, QStringLiteral("TMovimentacaoPneu::btnOKClick"));
        return;
    }
    // Reached only after the movement was written, so a true answer from AbrirMovimentacaoPneu's
    // default way of showing means the database has changed.
    accept();
}

// The dialog lives on the stack for a single movement, so whoever shows it must be done with it
// before returning.
bool AbrirMovimentacaoPneu(int pneu, int pneuDestino, const QString &situacao, int veiculo, const QString &posicao, const QString &eixo)
{
    TMovimentacaoPneu dialogo(ui::mainWindow());
    dialogo.Preparar(pneu, pneuDestino, situacao, veiculo, posicao, eixo);
    return Exibir()(dialogo);
}

void RegistrarAberturaDaMovimentacaoPneu(std::function<bool(TMovimentacaoPneu &)> exibir)
{
    // An empty function brings back the modal default, so Exibir() always has something to call.
    Exibir() = exibir ? std::move(exibir) : [](TMovimentacaoPneu &d) { return d.exec() == QDialog::Accepted; };
}
