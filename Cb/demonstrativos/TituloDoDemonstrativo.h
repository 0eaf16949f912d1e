#pragma once
// The statement's title as every statement window chooses it: a title of the list or a new one
// typed, "Editar" for its lines, and, where the window offers it, the delete and the duplicate.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

class TTituloDoDemonstrativo : public QWidget {
    Q_OBJECT
public:
    explicit TTituloDoDemonstrativo(QWidget *parent = nullptr);

    QString Titulo() const;
    void DefinirTitulo(const QString &titulo);
    // The titles read again from the database.
    void AtualizarTitulos();
    // The context menu with "Excluir este demonstrativo" and "Duplicar demonstrativo...".
    void OferecerMenu(bool oferecer);

    QComboBox *edtTituloConfiguracao = nullptr;
    QLineEdit *edtTituloConfiguracaoAuxiliar = nullptr;  // hidden: the title kept with the options
    QPushButton *btnEditarConfiguracao = nullptr;
    QMenu *MenuDemonstrativo = nullptr;

    void btnEditarConfiguracaoClick();
    void menuExcluirDemonstrativoClick();
    void menuDuplicarDemonstrativoClick();
};
