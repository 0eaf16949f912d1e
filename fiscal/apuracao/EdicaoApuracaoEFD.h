#pragma once
// The frame the apuração editors of the tax file share: one header per branch and period (its
// number typed or drawn from the table's sequence at the save), detail grids saved with it, the
// lookup, "&Novo" and "Excluir". A second header of one branch and period is refused at the save;
// "Excluir" asks, then deletes the header and every detail row in one transaction.
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class TDBChave;
class TDBEdicao;
class TGradeEdicao;

struct TDescricaoApuracaoEFD {
    QString NomeDaJanela;       // "EdicaoApuracaoICMSEFD"
    QString Titulo;             // the window's caption
    QString Tabela;             // header table
    QString ColunaChave;        // "NumApuração"
    QString Numeracao;          // "PrxNumApuracaoICMSEFD"
    QString SaidaDaNumeracao;   // "NUMAPURACAO"
    QString ColunaDoEstado = {}; // "UF" where the apuração is one per state too
    QString ColunaDosDetalhes = {};  // the details' column holding the header's key, when not named alike
    QString ColunaDataInicial = QStringLiteral("DataInicial");
    QString ColunaDataFinal = QStringLiteral("DataFinal");
    bool UmaPorPeriodo = true;       // a second header of one branch and period is refused
    QString ColunaDoCodigo = {}; // where a period holds several, one per code of this column
};

class TEdicaoApuracaoEFD : public TEdicaoBase {
    Q_OBJECT
public:
    // modo 1 hides "Excluir"; the menu opens with 2.
    TEdicaoApuracaoEFD(const TDescricaoApuracaoEFD &descricao, QWidget *dono, int modo,
                       std::unique_ptr<TSolicitante> solicitante = {});

    const TDescricaoApuracaoEFD &Descricao() const { return descricao_; }
    int Modo() const { return modo_; }

    TDBChave *edtApuracao = nullptr;
    TDBEdicao *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;  // over the branches by name
    TDBEdicao *edtDataInicial = nullptr;
    TDBEdicao *edtDataFinal = nullptr;
    QPushButton *btnSalvarApuracao = nullptr;  // the apply button, moved into the header line

    // Saves the header with its details; true when it committed.
    bool btnSalvarApuracaoClick();
    // Grids enabled only once the header is stored; a second-level grid only while its master has rows.
    virtual void Ajustar();

    void AtualizarControles() override;
    void GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar) override;
    void ObterProximoNumero() override;

protected:
    // Set while a save runs: it moves the masters' rows itself.
    bool Gravando = false;
    // Set while Ajustar runs: its sums move the details' rows, which runs it again otherwise.
    bool Ajustando = false;
    // The header line, where an editor adds its own fields before the save button.
    QHBoxLayout *LinhaDoCabecalho() const { return cabecalho_; }
    // A line of the editor's own that ends with the save button instead of the header line.
    void PorBotaoDeGravarNaLinha(QHBoxLayout *linha) { linhaDoBotao_ = linha; }
    // To call at the end of the editor's constructor, once its details exist.
    void Concluir();
    // A detail grid of the editor: `identificacao` is the column without which a new row is dropped
    // (several: any of them filled keeps it); `mestre` the first-level grid's dataset of a second-level one,
    // `ligacao` the master's column its rows hang on.
    void RegistrarGrade(TGradeEdicao *grade, db::Dataset &dados, QStringList identificacao, db::Dataset *mestre = nullptr,
                        const QString &ligacao = QString());
    // Statements deleting the rows of the shown header that no grid holds whole (every adjustment's
    // documents, not only the current one's), run inside the transaction of "Excluir" with :CHAVE
    // bound to the header's key.
    virtual QStringList ExclusoesDependentes() const { return {}; }

    void AntesDeGravarRegistro() override;
    // Closing saves an edited header and the grids' pending rows as the save button does; the
    // window stays open when that save fails.
    void FormCloseQuery(bool &podeFechar) override;
    // The editor's fixed size, without a maximise button, within the area it is shown in.
    void TamanhoFixo(int largura, int altura);
    bool event(QEvent *evento) override;
    // Whether a stored header or its grids hold changes not yet saved.
    bool AlteracoesPendentes() const;
    // Only the window's position is kept, per user, under "Software\QVR\Geral" and the window's name.
    void MemoriaBeforeRestorePlacement() override;
    // Enter in a grid: in a second-level grid off its first column it is taken, leaving the grid
    // when the row's first cell is empty; in a first-level grid on the second column of a row
    // whose first cell is empty it goes back to the first column and leaves the grid.
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void AntesDeExcluirRegistro() override;
    void AposExcluir() override { ReabrirDetalhes(); }
    void AposFalhaAoGravar() override { ReabrirDetalhes(); }
    QString NomeDoRegistro() const override { return QStringLiteral("apuração"); }
    // Each editor's lookup keeps its layout under a name of its own (NomeDaLocalizacaoDaApuracao).
    QString CaminhoDaLocalizacao(const QString &tabela) const override;
    // The menu item's right, asked again when the apuração is deleted or calculated: it may have
    // been withdrawn since the window opened. `acao` names the work in the refusal ("excluir").
    void VerificarDireitoDoItem(const QString &acao) const;

private:
    struct Grade {
        TGradeEdicao *grade;
        db::Dataset *dados;
        QStringList identificacao;
        db::Dataset *mestre;
        QString ligacao;
    };
    void DescartarLinhasSemIdentificacao();
    void ReabrirDetalhes();
    void Executar(const QStringList &comandos);
    TDescricaoApuracaoEFD descricao_;
    int modo_;
    QHBoxLayout *cabecalho_ = nullptr;
    QHBoxLayout *linhaDoBotao_ = nullptr;
    QSize tamanhoFixo_;
    std::vector<Grade> grades_;
};

// The name the lookup of the editor `nomeDaJanela` keeps its layout under; empty for a window
// without one of its own.
namespace fiscal {
QString NomeDaLocalizacaoDaApuracao(const QString &nomeDaJanela);
// The menu item that opens the editor `nomeDaJanela`; empty for a window the menu does not open.
QString ItemDoMenuDaApuracao(const QString &nomeDaJanela);
}

// Whether any of `colunas` is filled (blanks count as empty) in the dataset's current row.
bool LinhaIdentificada(const db::Dataset &dados, const QStringList &colunas);
