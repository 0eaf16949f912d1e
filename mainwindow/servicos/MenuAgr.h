#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

class QMenuBar;

// The editor of the user menu items ("Customização: Menu"): a tree that mirrors the main menu,
// one root per top-level item, each change written to MenuAgr at once.
class TMenuAgr : public QWidget {
    Q_OBJECT
public:
    explicit TMenuAgr(QWidget *dono = nullptr);
    ~TMenuAgr() override;

    void CarregarArvore(QMenuBar *menu, const QString &sistema, const QString &descricao);
    // Some row was written since the main menu was last rebuilt.
    bool Alterado() const { return alterado_; }

    // Runs one user SQL report of RELGER by its number.
    static void ImprimirRelger(int numero);
    // The conversion of the former menus: one RELGER row (the current row of the conversion's
    // report dataset) hung under the last parent at its level, and one TabAgr row with its
    // three commands.
    static void ImportarOpcaoDeRelatorio(int pai, const QString &sistemaDoPai, int nivel);
    static void ImportarOpcaoDeEntidade();

protected:
    bool alterado_ = false;
};

// Opens the single editor and selects that item (0: none).
void ExecutarMenuAgr(int idMenuAgr);
// Frees the editor when it exists (disconnection).
void FecharMenuAgr();
// The editor while it exists, else null.
TMenuAgr *JanelaMenuAgr();
