#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TConsultaTabela;
class TDBEdicao;
namespace ui {
class FieldLink;
}

// The saved views of table TbViews: a named statement that a lookup runs in place of its
// own, with the lookup's title, initial order and searched field for the current operator.
class TEdicaoViews : public TEdicaoBase {
    Q_OBJECT
public:
    // The modal result that makes the lookup take the new settings (OK is 1).
    static constexpr int ResultadoViewAlterada = 9;

    explicit TEdicaoViews(QWidget *dono);

    // With a calling control the dialog configures a search and keeps its placement apart.
    void PrepararParaPesquisa(bool comCampoBuscado);
    // Shown modally with "Aplicar" disabled; the result is 9, 1 (OK) or 2 (Cancelar).
    int Executar();
    void Aplicar();
    void Confirmar();

    bool ViewAlterada = false;
    // The name the lookup takes on result 9, read when OK was pressed.
    QString NomeEscolhido;

    QLabel *lblNome = nullptr;
    TDBEdicao *edtNome = nullptr;
    QLabel *lblComando = nullptr;
    QPlainTextEdit *memComando = nullptr;
    QLabel *lblTitulo = nullptr;
    QLineEdit *edtTitulo = nullptr;
    QLabel *lblOrdemInicial = nullptr;
    QLineEdit *edtOrdemInicial = nullptr;
    QLabel *lblCampoBuscado = nullptr;
    QLineEdit *edtCampoBuscado = nullptr;

    void AntesDeGravarRegistro() override;
    void AposIncluir() override;
    void AposAlterar() override;
    void AposExcluir() override;
    void AtualizarControles() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MarcarParaAplicar();
    ui::FieldLink *ligacaoComando_ = nullptr;
    bool pendente_ = false;   // something changed since the dialog was shown
    bool mostrado_ = false;
};

// Refuses (EErro) a view statement that is not exactly one read-only SELECT: a view saved by
// one operator runs in every other operator's lookups. Parentheses nested deeper than
// LimiteDeParentesesDaView are refused too.
inline constexpr int LimiteDeParentesesDaView = 64;
void VerificarComandoDaView(const QString &comando);

// The lookup's saved-view hooks: running the named view and its "Configurar..." button.
bool AplicarViewSalva(TConsultaTabela &janela);
void ConfigurarViewDaConsulta(TConsultaTabela &janela);
// Registers both with the lookup window.
void RegistrarViewsDaConsulta();
