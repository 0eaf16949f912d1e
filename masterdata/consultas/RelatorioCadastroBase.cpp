/*
 * Gives the register's report windows a class filter that is remembered between openings. The
 * methods build on each other: MontarClasse creates the box and the combo, AjustarAoTipo settles
 * the window's name, PrepararMemoriaLocal registers the values to keep and RestaurarOpcoes brings
 * them back. The chosen class travels through Info as one "Classe=" entry, which a change of the
 * combo's text writes and a restore reads back.
 */
#include "masterdata/consultas/RelatorioCadastroBase.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/settings/Storage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>

TRelatorioCadastroBase::TRelatorioCadastroBase(QWidget *dono, const QString &tipo, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Tipo(tipo)
{
}

void TRelatorioCadastroBase::MontarClasse(const QStringList &sqlDaClasse)
{
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    cbxFiltraClasse = new QCheckBox(QStringLiteral("Mostrar apenas esta classe :"), pgnOpcoes);
    cbxFiltraClasse->setObjectName(QStringLiteral("cbxFiltraClasse"));
    edtClasse = new QComboBox(pgnOpcoes);
    edtClasse->setObjectName(QStringLiteral("edtClasse"));
    edtClasse->setEditable(true);
    // Starts disabled to match the unticked box; from then on cbxFiltraClasseClick makes it follow
    // the box.
    edtClasse->setEnabled(false);
    // Without a connected general database the list stays empty, but the combo is editable, so a
    // class can still be typed.
    if (ModuloDados && ModuloDados->Geral.isConnected()) {
        db::Dataset qryClasse(QStringLiteral("qryClasse"));
        qryClasse.setConnection(&ModuloDados->Geral);
        qryClasse.setLockType(db::LockType::ReadOnly);
        qryClasse.setSql(sqlDaClasse);
        qryClasse.open();
        for (qryClasse.first(); !qryClasse.eof(); qryClasse.next())
            edtClasse->addItem(qryClasse.field(0).asString());
    }
    // Qt selects the first item added to an empty combo; this undoes it, so that no class is
    // preselected.
    edtClasse->setCurrentIndex(-1);
    edtClasse->setEditText(QString());
    if (grade) {
        grade->addWidget(cbxFiltraClasse, 4, 0);
        grade->addWidget(edtClasse, 5, 0);
    }
    // Connected after the filling above, so that loading the list does not write an entry into
    // Info.
    connect(cbxFiltraClasse, &QCheckBox::toggled, this, &TRelatorioCadastroBase::cbxFiltraClasseClick);
    connect(edtClasse, &QComboBox::editTextChanged, this, &TRelatorioCadastroBase::edtClasseChange);
}

void TRelatorioCadastroBase::AjustarAoTipo(const QString &nome)
{
    pnlCampos->hide();
    if (EhListagem()) {
        setWindowTitle(QStringLiteral("Relatório - ") + nome);
        setObjectName(CriarIdentificadorValido(nullptr, objectName() + QStringLiteral("Rel")));
    } else {
        setWindowTitle(QStringLiteral("Etiqueta - ") + nome);
        setObjectName(CriarIdentificadorValido(nullptr, objectName() + QStringLiteral("Etq")));
        pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
        cbxUsarModelo->move(20, 29);
        edtModelo->move(20, 46);
        btnEditarModelo->move(20, 71);
    }
}

void TRelatorioCadastroBase::PrepararMemoriaLocal()
{
    // Kept per kind: the window's name tells the list from the labels.
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    MemoriaLocal.addBoolean(QStringLiteral("cbxFiltraClasse.Checked"), [this] { return cbxFiltraClasse->isChecked(); },
                            [this](bool v) { cbxFiltraClasse->setChecked(v); });
    MemoriaLocal.addStrings(QStringLiteral("Info.Strings"), [this] { return Info; },
                            [this](const QStringList &v) { Info = v; });
}

void TRelatorioCadastroBase::RestaurarOpcoes()
{
    // The numeric suffix is dropped here and in GravarMemorias, so both look under the same form
    // name.
    MemoriaLocal.beforeRestore = [this] { MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName())); };
    MemoriaLocal.afterRestore = [this] { MemoriaLocalRestorePlacement(); };
    Inicializar();
    RestaurarMemorias();
    MemoriaLocal.restore();
    // Called directly because toggled is not emitted when the restored state equals the current
    // one.
    cbxFiltraClasseClick();
}

void TRelatorioCadastroBase::MemoriaLocalRestorePlacement()
{
    QString classe;
    // The last matching entry wins, and without one the combo is emptied. mid(7) skips the prefix:
    // "Classe=Ativo" gives "Ativo".
    for (const QString &par : std::as_const(Info))
        if (par.startsWith(QStringLiteral("Classe=")))
            classe = par.mid(7);
    // A changed text fires edtClasseChange, which rewrites Info, so this must stay after the loop
    // over Info.
    edtClasse->setEditText(classe);
}

void TRelatorioCadastroBase::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.save();
}

void TRelatorioCadastroBase::cbxFiltraClasseClick()
{
    edtClasse->setEnabled(cbxFiltraClasse->isChecked());
}

void TRelatorioCadastroBase::edtClasseChange()
{
    // The old entry goes first, so Info holds one class however often the text changes.
    Info.erase(std::remove_if(Info.begin(), Info.end(), [](const QString &p) { return p.startsWith(QStringLiteral("Classe=")); }),
               Info.end());
    Info << QStringLiteral("Classe=") + edtClasse->currentText();
}
