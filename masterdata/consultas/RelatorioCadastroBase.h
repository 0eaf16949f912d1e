#pragma once
#include "Repositorio/reports/RelatorioFrp.h"
#include "platform/settings/FormStorage.h"

class QCheckBox;
class QComboBox;

// What the register's listings share: a list ("Relatorio") or labels (any other kind) of the
// registrations, optionally of one class only ("Mostrar apenas esta classe :"), each kind
// keeping its box and class under its own window name in "Software\QVR\Geral".
class TRelatorioCadastroBase : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelatorioCadastroBase(QWidget *dono, const QString &tipo, std::unique_ptr<TSolicitante> solicitante);

    QString Tipo;
    QCheckBox *cbxFiltraClasse = nullptr; // "Mostrar apenas esta classe :"
    QComboBox *edtClasse = nullptr;       // the classes of the general database
    QStringList Info;                     // "Classe=<class>"
    settings::FormStorage MemoriaLocal;

    bool EhListagem() const { return Tipo == u"Relatorio"; }

    void cbxFiltraClasseClick();
    void edtClasseChange();
    void MemoriaLocalRestorePlacement();
    void GravarMemorias() override;

protected:
    // The class box and its lookup over `sqlDaClasse` on the general database, in the options'
    // rows 4 and 5.
    void MontarClasse(const QStringList &sqlDaClasse);
    // The caption "Relatório - <nome>" or "Etiqueta - <nome>", the window's name by the kind,
    // and for labels no "Elementos" page and the model's controls moved up.
    void AjustarAoTipo(const QString &nome);
    // The storage with the class box and Info; a window adds its own values after it.
    void PrepararMemoriaLocal();
    // Restores both storages under the window's name and sets the class box's state.
    void RestaurarOpcoes();
};
