#pragma once
#include <QDialog>
#include <QString>
#include <span>

class QPushButton;
class QTreeWidget;
namespace db {
class Dataset;
}

// The extra columns of a table (those from a first column on, after the ones the program
// itself reads): listed with their type and size, added, changed and removed through the
// column dialog, and printed. With a characteristic table the columns are its
// characteristics, each kept with its Características row.
class TManutencaoCamposExtras : public QDialog {
    Q_OBJECT
public:
    explicit TManutencaoCamposExtras(QWidget *dono = nullptr);

    // Stores what the list shows; without a characteristic table "Alterar..." is hidden.
    void Preparar(db::Dataset &dados, const QString &titulo, int primeiroCampo, const QString &tabelaDeCaracteristicas = {},
                  bool identificadorEhDono = false);
    // Preparar, then the dialog modally.
    void Iniciar(db::Dataset &dados, const QString &titulo, int primeiroCampo, const QString &tabelaDeCaracteristicas = {},
                 bool identificadorEhDono = false);

    void AtualizarLista();
    void AtualizarBotoes();
    void btnNovoClick();
    void btnAlterarClick();
    void btnRemoverClick();
    void btnImprimirClick();

    QTreeWidget *lstColunas = nullptr;
    QPushButton *btnNovo = nullptr, *btnAlterar = nullptr, *btnRemover = nullptr, *btnFechar = nullptr,
                *btnImprimir = nullptr;

private:
    bool ModoCaracteristica() const { return !tabelaDeCaracteristicas_.isEmpty(); }
    QString ColunaSelecionada() const;

    db::Dataset *dados_ = nullptr;
    QString titulo_, tabelaDeCaracteristicas_;
    int primeiroCampo_ = 1;
    bool identificadorEhDono_ = false;
};

// "Editar campos" of a table with characteristics: the table made when it does not exist (its
// key "id_" + name), a column added for each characteristic it lacks (one it has is left as it
// is), the rights granted, then the extra columns' dialog in characteristic mode. The name must
// be a plain identifier. Administrators only. `abrirDialogo` false stops before the dialog.
void EditarCamposDaTabelaComCaracteristicas(const QString &nome, const QString &titulo, QWidget *dono,
                                            bool abrirDialogo = true);

// A table of extra columns behind an "Editar" link of the options window: the option (its
// column), the dialog's title, the table and the key its dataset reads no row by, the first
// extra column, and the characteristic table when its columns are characteristics (owned by
// the title).
struct TCamposExtrasDaOpcao {
    const char *Opcao, *Titulo, *Tabela, *Chave;
    int PrimeiroCampo;
    const char *TabelaDeCaracteristicas;
};
// The seven, in the order of the options window.
std::span<const TCamposExtrasDaOpcao> CamposExtrasDasOpcoes();
// The extra columns' dialog of the option `opcao`'s table, owned by `dono`; false when no
// table is behind that option. Administrators only.
bool EditarCamposExtrasDaOpcao(const QString &opcao, QWidget *dono);
