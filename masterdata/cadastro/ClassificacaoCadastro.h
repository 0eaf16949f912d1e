#pragma once
#include "Repositorio/forms/evolucao/DuplaLista.h"

#include <QDialog>
#include <functional>

class QPushButton;
class TEdicaoCadastro;

// "Classificação": the classes of the registration being edited (left) among the class names
// (right), and the upkeep of those names on the registration window's class dataset. A rename
// renames the class in every registration in the same transaction; a class some registration
// has cannot be removed, and a removal is asked first.
class TClassificacaoCadastro : public QDialog {
    Q_OBJECT
public:
    explicit TClassificacaoCadastro(QWidget *dono);

    TDuplaLista *dlsClasses = nullptr;
    QPushButton *btnNova = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnRemover = nullptr;

    void btnNovaClick();
    void btnAlterarClick();
    void btnRemoverClick();
    void Ajustar();
    void FormShow();

    // The name dialog's answer; tests replace it. Empty: cancelled.
    std::function<QString(const QString &atual)> PedirNome;

    // Renames a class in Classe and in every registration's CLASSCAD row, in one transaction.
    static void RenomearClasse(const QString &antigo, const QString &novo);
    // Removes a class no registration has; raises naming the registrations' count otherwise.
    static void RemoverClasse(const QString &nome);

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TEdicaoCadastro *Editor() const;
    QString NomeSelecionado() const;
    void ReabrirClasses();
    bool okPadrao_ = true;
};
