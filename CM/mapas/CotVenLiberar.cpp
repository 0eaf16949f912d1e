/*
 * Checks that a quotation map can be released and lets the operator release it to a chosen
 * authoriser, or undo a release already made. The refusing happens in the constructor, which
 * throws before any window is shown, so whoever creates the dialog must expect an exception. The
 * number box and the operator list mirror each other through two handlers that block each other's
 * signals. OK passes the work to the map service, reopens the caller's dataset, closes the dialog
 * and only then runs the notification callback.
 */
#include "CM/mapas/CotVenLiberar.h"

#include "CM/mapas/MapaCotacao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/EMail.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Registro.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

// Zero means the map is ready. In a catalogue map one winner covers its whole group: with items A
// and B in group 1 and C without a group, a winning bid on A alone gives 1, for C. The same data
// on an ordinary map gives 2, for B and C.
int ItensSemVencedorDoMapa(db::Connection &empresa, int mapa, bool catalogo)
{
    db::Dataset q(catalogo ? QStringLiteral("qryVerificaVenMapaCat") : QStringLiteral("qryVerificaVenMapa"));
    q.setConnection(&empresa);
    q.setLockType(db::LockType::ReadOnly);
    // The inner "g.GRUPO is not null" matters: NOT IN over a list that holds a null is never true,
    // so a single winning item without a group would stop every group lacking a winner from being
    // counted.
    q.setSql(catalogo ? QStringLiteral("select count(*) from MapcotIt i where i.NUMMAP = :NUMMAP and (i.GRUPO is null or i.GRUPO not in (\n"
                                       "  select g.GRUPO from MapcotIt g join MapcotSI s on s.NUMMAPIT = g.NUMMAPIT\n"
                                       "  where g.NUMMAP = :NUMMAP and s.VENCEDOR = 'S' and g.GRUPO is not null))")
                      : QStringLiteral("select count(*) from MapcotIt i where i.NUMMAP = :NUMMAP\n"
                                       "  and not exists (select 1 from MapcotSI s where s.NUMMAPIT = i.NUMMAPIT and s.VENCEDOR = 'S')"));
    q.paramByName(QStringLiteral("NUMMAP")).setValue(mapa);
    q.open();
    return q.field(0).asInteger();
}

}

namespace {

// A missing column counts as not released. The constructor and btnOkClick both use this test, so
// the caption and the action follow the same rule.
bool MapaLiberado(const db::Dataset &mapa)
{
    const db::Field *f = mapa.findField(QStringLiteral("Concluido"));
    return f && f->asString().trimmed().toUpper() == u"S";
}

}

TCotVenLiberar::TCotVenLiberar(QWidget *dono, db::Dataset &mapa) : QDialog(dono), mapa_(mapa)
{
    TAmpulheta ampulheta;
    setObjectName(QStringLiteral("CotVenLiberar"));
    setWindowTitle(QString::fromUtf8("Liberação do mapa"));
    AvisarAutorizador = [](int m, int a) { EnviarEMailAutorizadorDoMapa(m, a); };

    lblPronto = new QLabel(QString::fromUtf8("Mapa não está liberado"), this);
    lblPronto->setObjectName(QStringLiteral("lblPronto"));
    QFont negrito = lblPronto->font();
    negrito.setBold(true);
    lblPronto->setFont(negrito);
    edtAutorizador = new QLineEdit(this);
    edtAutorizador->setObjectName(QStringLiteral("edtAutorizador"));
    edtAutorizador->setMaximumWidth(70);
    cbxAutorizador = new QComboBox(this);
    cbxAutorizador->setObjectName(QStringLiteral("cbxAutorizador"));
    cbxAutorizador->setMinimumWidth(220);
    cbxEmail = new QCheckBox(QStringLiteral("Enviar e-mail"), this);
    cbxEmail->setObjectName(QStringLiteral("cbxEmail"));
    btnOk = new QPushButton(QStringLiteral("Liberar"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lblPronto);
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Autorizador"), this);
    rotulo->setBuddy(edtAutorizador);
    linha->addWidget(rotulo);
    linha->addWidget(edtAutorizador);
    linha->addWidget(cbxAutorizador, 1);
    raiz->addLayout(linha);
    raiz->addWidget(cbxEmail);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);

    memoria_ = std::make_unique<settings::FormStorage>();
    memoria_->setStorage(std::make_shared<settings::RegistryStorage>());
    memoria_->addBoolean(QStringLiteral("cbxEmail.Checked"), [this] { return cbxEmail->isChecked(); },
                         [this](bool v) { cbxEmail->setChecked(v); });
    // The form name is the objectName, so that has to be set before this point. The e-mail tick is
    // the one value remembered.
    memoria_->setFormName(objectName());
    ConfigurarMemoriaRegistro(*memoria_, std::dynamic_pointer_cast<settings::RegistryStorage>(memoria_->storage()));
    memoria_->restore();

    // A closed dataset, an empty one, a null number and a number of zero or less all end in the
    // same error.
    const db::Field *numero = mapa.isActive() && !mapa.isEmpty() ? mapa.findField(QStringLiteral("NUMMAP")) : nullptr;
    if (!numero || numero->isNull() || numero->asInteger() <= 0)
        throw EErro(QString::fromUtf8("É necessário selecionar um mapa para executar esta função"));
    numero_ = numero->asInteger();
    // Undoing needs no check of the winners; that is made only on the way to a release.
    if (MapaLiberado(mapa)) {
        lblPronto->setText(QString::fromUtf8("Mapa já está liberado"));
        lblPronto->setStyleSheet(QStringLiteral("color: red;"));
        btnOk->setText(QStringLiteral("Estornar"));
        cbxEmail->hide();
    } else {
        const db::Field *tipo = mapa.findField(QStringLiteral("Tipo"));
        const bool catalogo = tipo && tipo->asString().trimmed().compare(QString::fromUtf8("Catálogo"), Qt::CaseInsensitive) == 0;
        if (cm::ItensSemVencedorDoMapa(ModuloDados->Empresa, numero_, catalogo) > 0)
            throw EErro(QString::fromUtf8("Este mapa não está com todos os vencedores definidos"));
    }
    setWindowTitle(QString::fromUtf8("Mapa nº ") + QString::number(numero_));

    db::Dataset q(QStringLiteral("qryOperador"));
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select NOME, NUMERO, EMAIL from OPERADOR where upper(coalesce(Autorizador, 'N')) = 'S' order by NOME"));
    q.open();
    // The blank first entry stands for "nobody", so operadores_[i] sits at list position i + 1.
    // Both are filled in the same loop and must stay aligned.
    cbxAutorizador->addItem(QString());
    for (; !q.eof(); q.next()) {
        // The struct holds name, e-mail, number, while the query returns name, number, e-mail;
        // hence fields 0, 2, 1.
        operadores_.push_back({q.field(0).asString(), q.field(2).asString(), q.field(1).asInteger()});
        cbxAutorizador->addItem(q.field(0).asString() + QStringLiteral(" - ") + q.field(1).asString());
    }
    // the number and the list follow each other
    connect(edtAutorizador, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Text that is no number, or no known operator's, selects the blank entry. With operators
        // 12 and 30, typing "3" selects position 0 and "30" then selects position 2.
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        int indice = 0;
        for (size_t i = 0; ok && i < operadores_.size(); ++i)
            if (operadores_[i].Numero == n)
                indice = int(i) + 1;
        // Unblocked, the list's handler would rewrite the box while the operator is typing,
        // clearing it at "3". As the signal is held back, cbxAutorizadorChange is called by hand.
        const QSignalBlocker bloqueio(cbxAutorizador);
        cbxAutorizador->setCurrentIndex(indice);
        cbxAutorizadorChange();
    });
    connect(cbxAutorizador, &QComboBox::currentIndexChanged, this, [this](int indice) {
        const QSignalBlocker bloqueio(edtAutorizador);
        edtAutorizador->setText(indice > 0 ? QString::number(operadores_[size_t(indice - 1)].Numero) : QString());
        cbxAutorizadorChange();
    });
    // Done after both handlers are connected, so that setting the text also selects the operator
    // in the list.
    if (const db::Field *a = mapa.findField(QStringLiteral("Autorizador")); a && !a->isNull() && a->asInteger() >= 1)
        edtAutorizador->setText(QString::number(a->asInteger()));
    // Covers a map without an authoriser, where no text changes and no handler runs.
    cbxAutorizadorChange();

    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            btnOkClick();
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TCotVenLiberar::~TCotVenLiberar()
{
    // Not reached when the constructor throws, since a half-built object's destructor does not
    // run.
    memoria_->save();
}

void TCotVenLiberar::cbxAutorizadorChange()
{
    const int indice = cbxAutorizador->currentIndex();
    // Disabling leaves the tick as it was, which is why btnOkClick tests isEnabled as well as
    // isChecked.
    cbxEmail->setEnabled(indice > 0 && !operadores_[size_t(indice - 1)].EMail.trimmed().isEmpty());
}

void TCotVenLiberar::btnOkClick()
{
    cm::TMapaCotacao servico(ModuloDados->Empresa);
    // Read before the dataset is reopened, because afterwards the row already shows the new state.
    const bool estornar = MapaLiberado(mapa_);
    if (estornar)
        servico.EstornarLiberacao(numero_);
    else
        servico.LiberarParaAutorizacao(numero_, edtAutorizador->text());
    liberado_ = !estornar;
    // the caller's row shows what the service wrote
    mapa_.close();
    mapa_.open();
    accept();
    // The release is already done here, so an error in the notice does not undo it. isHidden tells
    // whether the box itself was hidden; isVisible would be false for it anyway once accept has
    // closed the dialog.
    if (!estornar && !cbxEmail->isHidden() && cbxEmail->isEnabled() && cbxEmail->isChecked() && AvisarAutorizador)
        AvisarAutorizador(numero_, edtAutorizador->text().trimmed().toInt());
}

void LiberarMapaParaAutorizacao(QWidget *dono, db::Dataset &mapa)
{
    // An error from the constructor goes straight to the caller and no window appears.
    TCotVenLiberar janela(dono, mapa);
    ui::runModal(&janela);
}
