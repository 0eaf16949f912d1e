/*
 * Edits the closing parameters kept in two tables, pempresa and parfn, through controls bound to
 * one dataset each. What the operator types stays in the controls and datasets until Gravar posts
 * it, with its log rows, in one transaction on the EmpresaAdm connection. Cancelar drops pending
 * edits and leaves the tables as they were. The OK button closes the window once Gravar answers
 * true, so a failed save leaves it open. The constructor binds the controls before it opens the
 * datasets, then loads the dates and sets the state of the period by hand.
 */
#include "Cb/plano/FechamentoContabil.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A null column gives an empty text, so a cleared date shows in the log as a name with nothing
// after the equals sign.
QString DiaDoParametro(const db::Dataset &d, const char *coluna)
{
    const db::Field &f = d.fieldByName(QString::fromLatin1(coluna));
    return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The control is bound here while its dataset is still closed; the constructor calls Loaded on it
// after the datasets are open.
TDBDataHora *DataDoFechamento(QWidget *dono, const char *nome, db::DataSource *fonte, const char *campo)
{
    auto *e = new TDBDataHora(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->DefinirDataSource(fonte);
    e->DefinirDataField(QString::fromLatin1(campo));
    e->setMaximumWidth(110);
    return e;
}

}

TFechamentoContabil::TFechamentoContabil(QWidget *dono)
    : TJanela(dono, false)
{
    setObjectName(QStringLiteral("FechamentoContabil"));
    setWindowTitle(QStringLiteral("Fechamento contábil"));
    // Both datasets use the same connection on which Gravar opens its transaction; on another one
    // their posts would escape its rollback.
    for (auto [d, sql] : {std::pair{&qryPempresa, "select * from pempresa"}, std::pair{&qryParfn, "select * from parfn"}}) {
        d->setConnection(&ModuloDados->EmpresaAdm);
        d->setLockType(db::LockType::Optimistic);
        d->setSql(QString::fromLatin1(sql));
    }
    auto *layout = new QVBoxLayout(this);
    auto *grpFechamento = new QGroupBox(QStringLiteral("Data de fechamento contábil"), this);
    grpFechamento->setObjectName(QStringLiteral("grpFechamento"));
    auto *l1 = new QVBoxLayout(grpFechamento);
    edtDatFecContabil = DataDoFechamento(grpFechamento, "edtDatFecContabil", &dtsParfn, "DatFecContabil");
    l1->addWidget(edtDatFecContabil);
    l1->addWidget(new QLabel(QStringLiteral("Será exigida senha de um  autorizador para lançamentos anteriores a esta data."), grpFechamento));
    layout->addWidget(grpFechamento);

    auto *grpPeriodo = new QGroupBox(QStringLiteral("Permitir lançamentos no período entre:"), this);
    grpPeriodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *l2 = new QVBoxLayout(grpPeriodo);
    auto *datas = new QHBoxLayout;
    edtDataIniLctoContabil = DataDoFechamento(grpPeriodo, "edtDataIniLctoContabil", &dtsPempresa, "DataIniLctoContabil");
    edtDataFinLctoContabil = DataDoFechamento(grpPeriodo, "edtDataFinLctoContabil", &dtsPempresa, "DataFinLctoContabil");
    lblE = new QLabel(QStringLiteral("e"), grpPeriodo);
    lblE->setObjectName(QStringLiteral("lblE"));
    datas->addWidget(edtDataIniLctoContabil);
    datas->addWidget(lblE);
    datas->addWidget(edtDataFinLctoContabil);
    datas->addStretch();
    l2->addLayout(datas);
    l2->addWidget(new QLabel(QStringLiteral("Não serão permitidos lançamentos fora desse período mesmo para autorizadores."), grpPeriodo));
    layout->addWidget(grpPeriodo);

    cbxTravar = new TDBCheckBox(this);
    cbxTravar->setObjectName(QStringLiteral("cbxTravar"));
    cbxTravar->setText(QStringLiteral("Travar todos os lançamentos em qualquer data"));
    // The values are crossed because the column tells whether entries are permitted while the box
    // tells whether they are locked: ticking it stores "N", clearing it stores "S".
    cbxTravar->ValueChecked = QStringLiteral("N");
    cbxTravar->ValueUnchecked = QStringLiteral("S");
    cbxTravar->DefinirDataSource(&dtsPempresa);
    cbxTravar->DefinirDataField(QStringLiteral("PermitirLctoContabil"));
    layout->addWidget(cbxTravar);
    connect(cbxTravar, &QCheckBox::toggled, this, [this] { AtualizarPeriodo(); });

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Gravar())
            ui::setModalResult(this, int(ui::ModalResult::Ok));
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Cancelar();
        ui::setModalResult(this, int(ui::ModalResult::Cancel));
    });

    // The datasets open after the controls are bound and before Loaded, which needs their row.
    qryPempresa.open();
    qryParfn.open();
    for (TDBDataHora *e : {edtDatFecContabil, edtDataIniLctoContabil, edtDataFinLctoContabil})
        e->Loaded();
    // toggled is emitted on a change of state, so a box that loads as it was created, unticked for
    // "S", would not have set the period's controls.
    AtualizarPeriodo();
    InicializarCustomizacao();
}

// Locking disables the two dates without clearing them, so the stored period is still there when
// the lock is lifted.
void TFechamentoContabil::AtualizarPeriodo()
{
    const bool travado = cbxTravar->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{edtDataIniLctoContabil, lblE, edtDataFinLctoContabil})
        w->setEnabled(!travado);
}

// The result starts false and turns true in two places, when nothing changed and after the commit;
// an exception on the way leaves it false.
bool TFechamentoContabil::Gravar()
{
    bool gravou = false;
    ExecutarProtegido(this, QStringLiteral("TFechamentoContabil::btnOKClick"), [this, &gravou] {
        // a date still in its box reaches its field first
        for (TDBDataHora *e : {edtDatFecContabil, edtDataIniLctoContabil, edtDataFinLctoContabil})
            if (e->isModified() && e->Link())
                e->Link()->updateRecord();
        // Asked after the loop above, since a date typed just before OK counts as a change once it
        // has reached its field.
        const bool mudou = (qryParfn.isEditing() && qryParfn.modified()) || (qryPempresa.isEditing() && qryPempresa.modified());
        if (!mudou) {
            // A dataset may be in edit with nothing modified; that state is dropped and the window
            // may close without a log row.
            Cancelar();
            gravou = true;
            return;
        }
        // The parameters and their log rows go together or not at all.
        db::Connection &adm = ModuloDados->EmpresaAdm;
        adm.beginTransaction();
        try {
            for (db::Dataset *d : {&qryParfn, &qryPempresa})
                if (d->isEditing())
                    d->post();
            // Runs on the connection that holds the transaction, so a log row that fails also
            // undoes the parameters posted above.
            const auto registrar = [&](const char *tabela, const QString &complemento) {
                db::Params p;
                p.add(db::Param(QStringLiteral("Hora"))).setValue(ModuloDados->ObterDataHoraServidor());
                p.add(db::Param(QStringLiteral("Operador"))).setValue(ModuloDados->ObterNomeOperador());
                p.add(db::Param(QStringLiteral("Tipo"))).setValue(QStringLiteral("Fechamento contábil"));
                p.add(db::Param(QStringLiteral("Tabela"))).setValue(QString::fromLatin1(tabela));
                p.add(db::Param(QStringLiteral("Complemento"))).setValue(complemento);
                adm.execute(QStringLiteral("exec RegistrarMovimento @Hora = :Hora, @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, "
                                           "@Complemento = :Complemento"),
                            p);
            };
            // Both rows are written even when one table changed, each with the values after the
            // post, for example "Permitir lançamento contábil=S;De=01/01/2024;Até=31/12/2024".
            registrar("PARFN", QStringLiteral("Data de fechamento contábil=") + DiaDoParametro(qryParfn, "DatFecContabil"));
            registrar("PEMPRESA", QStringLiteral("Permitir lançamento contábil=")
                                      + qryPempresa.fieldByName(QStringLiteral("PermitirLctoContabil")).asString().trimmed()
                                      + QStringLiteral(";De=") + DiaDoParametro(qryPempresa, "DataIniLctoContabil") + QStringLiteral(";Até=")
                                      + DiaDoParametro(qryPempresa, "DataFinLctoContabil"));
            adm.commit();
        } catch (...) {
            adm.rollback();
            // what the tables hold again, the operator's typing lost with the failed save
            for (db::Dataset *d : {&qryParfn, &qryPempresa}) {
                if (d->isEditing())
                    d->cancel();
                // Reopened even when its own post succeeded: if parfn was posted and pempresa
                // failed, parfn would otherwise go on showing a date that the rollback has undone.
                d->close();
                d->open();
            }
            throw;
        }
        // Called after the commit and outside the try: a failure here no longer undoes the save,
        // but the result stays false and the window open.
        ModuloDados->ReabrirParametrosEmpresa();
        gravou = true;
    });
    return gravou;
}

// Does nothing to a dataset that is not in edit, so it can be called twice, as happens when the
// Cancelar button is followed by AbrirFechamentoContabil.
void TFechamentoContabil::Cancelar()
{
    for (db::Dataset *d : {&qryParfn, &qryPempresa})
        if (d->isEditing())
            d->cancel();
}

void AbrirFechamentoContabil()
{
    // A window closed by other means than its two buttons does not pass through btnCancelar, so
    // any result but Ok drops the pending edits here.
    TFechamentoContabil janela(ui::mainWindow());
    if (ui::runModal(&janela) != int(ui::ModalResult::Ok))
        janela.Cancelar();
}
