#pragma once
// The pieces the fiscal files' and listings' dialogs share: the branch's code and name, the
// "Arquivo a gerar" row with its chooser, the two buttons at the foot.
#include <QComboBox>
#include <QDate>
#include <QString>

#include <tuple>
#include <utility>

class QBoxLayout;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace fiscal {

// The registrations' lookup, filled at its first opening: a company may have many of them, and
// a number typed before shows its own name alone. It drops down "Nome" and "Número".
class TPesquisaDeCadastro : public QComboBox {
public:
    explicit TPesquisaDeCadastro(QWidget *dono = nullptr);
    void Mostrar(const QString &numero);
    void showPopup() override;

private:
    bool cheia_ = false;
};
// A registration's number and its lookup kept in step: the number typed shows its name, a name
// chosen writes its number.
TPesquisaDeCadastro *LigarPesquisaDeCadastro(QWidget *janela, QLineEdit *numero, const QString &nomeDaPesquisa);

// The branch's code (three characters) and its name's list, made in this order for the tab order.
void CamposDeFilial(QWidget *dono, QLineEdit *&edtFilial, QComboBox *&cbxFilial);

// Fills the list from FILIAL by name (the name and the code beside it), none chosen, and keeps
// the code and the name in step.
void PreencherFiliais(QWidget *janela, QLineEdit *edtFilial, QComboBox *cbxFilial);

// The "Arquivo a gerar" label at row linha of the grid and the name with its "..." at the next;
// the chooser opens under the title given, at the name typed, with the filters given (as
// QFileDialog takes them; none when empty); given a suffix, a name chosen without an extension
// takes it.
QLineEdit *LinhaDoArquivoAGerar(QWidget *janela, QGridLayout *grade, int linha, const QString &tituloDoSeletor,
                                const QString &filtros = {}, const QString &sufixo = {});

// The default button and "Cancelar" on the right of the column's foot; "Cancelar" closes rejected.
std::pair<QPushButton *, QPushButton *> BotoesDaJanela(QWidget *janela, QBoxLayout *coluna, const QString &acao, const QString &nomeDaAcao,
                                                       const QString &nomeDoCancelar);

// A date list whose first day stands for a date not given.
bool DataPreenchida(const QDateEdit *d);

// A date kept in a window's options, as ISO or as "dd/MM/yyyy"; invalid when neither.
QDate DataDasOpcoes(const QString &texto);

// The group "Período" with "De:" and "Até:" over two date lists (edtDataIni, edtDataFim) that
// start at the server's day.
QGroupBox *GrupoDoPeriodo(QWidget *dono, QDateEdit *&edtDataIni, QDateEdit *&edtDataFim);

}
