// The text-layout (FTO) road of the report windows: options, the job over the report's rows,
// and the text of a new layout.
#include "Repositorio/reports/RelatorioBase.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/reports/ArquivoDeTrabalho.h"
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "Repositorio/reports/ParametrosFTO.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace {

// The lines of a stored layout, whatever line ends it was saved with.
QStringList LinhasDoModelo(const QByteArray &modelo)
{
    QString texto = AnsiParaTexto(modelo);
    // Folding CRLF into LF first lets one split serve both; otherwise each line would keep a stray
    // carriage return at its end.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linhas = texto.split(u'\n');
    // A final line break leaves an empty last piece: "A\nB\n" splits into "A", "B" and "". Just
    // that one piece goes, so blank lines before it stay, and an empty layout gives an empty list.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

}

void TRelatorioBase::IniciarFTO()
{
    delete TelaDeVisualizacao;
    TelaDeVisualizacao = CriarTelaDeVisualizacao();
    if (!TelaDeVisualizacao)
        TelaDeVisualizacao = CriarTelaPadrao();
    // The data form's main query takes the window's statement, so the filter and order the
    // operator chose apply to the documents too.
    MontarTabelas();
    ImpressaoFTO = std::make_unique<ImpressaoDeFTO>(TipoFTO);
}

// Needs the job made by IniciarFTO, since what it sets goes through ImpressaoFTO.
void TRelatorioBase::PrepararFTO()
{
    db::Dataset &principal = ObterQueryPrincipal();
    // The work file is called after the table named in the main query's statement, or CAMPOS when
    // none is found there.
    QString alias = ExtrairTabelaDoSQL(principal.sqlText()).trimmed();
    if (alias.isEmpty())
        alias = QStringLiteral("CAMPOS");
    ImpressaoFTO->AdicionarArquivoTrabalho(alias, principal);
    const QString nome = edtModelo->currentText();
    // A typed name that isn't stored, or is stored as another type of model, sets no layout on the
    // job.
    if (Modelos.Localizar(nome) && Modelos.Tipo(nome) == TipoModeloFTO)
        ImpressaoFTO->DefinirModelo(LinhasDoModelo(Modelos.Modelo(nome)));
    ImpressaoFTO->DefinirVias(ViasFTO);
    if (TipoFTO == ImpressaoDeFTO::Simples)
        ImpressaoFTO->PedirTesteDePosicionamento();
}

// Prints one document per row of the main query. Standard exceptions raised inside the try end
// here, after the progress window is told to finish.
void TRelatorioBase::ImprimirRegistrosFTO()
{
    auto evolucao = std::make_unique<TEvolucao>(QApplication::activeWindow());
    // The unique_ptr owns the progress window, so the window must not free itself on closing.
    evolucao->LiberarAoFechar = false;
    try {
        evolucao->DefinirFase(QStringLiteral("Aguarde..."));
        evolucao->Iniciar();
        db::Dataset &campos = ObterQueryPrincipal();
        campos.open();
        ImpressaoFTO->Iniciar(Fonte, LinhasFTO, ColunasFTO, DestinoFTO, ImpressaoDiretaFTO, StringInicialFTO,
                              windowTitle(), ColunasPorPaginaFTO, AvancoFTO, MargemSuperiorFTO,
                              cbxImpressora->currentText());
        // The maximum is kept at 1 or more, because a QProgressBar ranging from 0 to 0 shows a
        // busy animation instead of progress.
        evolucao->pgbEvolucao->setRange(0, qMax(1, campos.recordCount()));
        int n = 0;
        bool cancelado = false;
        for (campos.first(); !campos.eof(); campos.next()) {
            evolucao->DefinirFase(QStringLiteral("Imprimindo registro ") + QString::number(++n));
            // Asked before the row is printed: a cancel noticed at record 3 leaves two documents
            // printed and the third untouched.
            if (evolucao->Cancelado()) {
                cancelado = true;
                break;
            }
            ImpressaoFTO->ImprimirDocumento();
            evolucao->pgbEvolucao->setValue(n);
        }
        // A cancelled run skips Finalizar. For an empty query the loop never moves the bar, so it
        // is filled here.
        if (!cancelado) {
            evolucao->pgbEvolucao->setValue(evolucao->pgbEvolucao->maximum());
            ImpressaoFTO->Finalizar();
        }
        evolucao->Terminar(false);
    } catch (const EAbort &) {
        // An abort ends the run quietly, with no message.
        evolucao->Terminar(false);
    } catch (const std::exception &e) {
        evolucao->Terminar(false);
        MostrarExcecaoPadrao(e);
    }
}

void TRelatorioBase::FinalizarImpressaoFTO()
{
    // The job was handed the main query, so it goes before the viewing window is closed.
    ImpressaoFTO.reset();
    EncerrarTelaDeVisualizacao();
}

void TRelatorioBase::AdicionarArquivoTrabalhoFTO(db::Dataset &dataset, TListaDeCamposPadrao &lista, const QString &alias,
                                                 int repeticoes)
{
    // The dataset is opened just to read its field list and is left open or closed as it was
    // found.
    const bool aberto = dataset.isActive();
    if (!aberto)
        dataset.open();
    for (int n = 1; n <= repeticoes; ++n) {
        const QString sufixo = QString::number(n);
        for (int i = 0; i < dataset.fieldCount(); ++i) {
            const db::Field &f = dataset.field(i);
            // The name is cut to make room for the repetition number within ten characters: for
            // repetition 12, "DESCRICAOX" becomes "DESCRICA12".
            const QString nome = NomeDeCampoDBF(f.fieldName()).left(10 - sufixo.size()) + sufixo;
            switch (f.dataType()) {
            case db::FieldType::Integer:
            case db::FieldType::AutoInc: lista.push_back(std::make_unique<CampoPadrao>('N', 10, 0, nome)); break;
            case db::FieldType::Float:
            case db::FieldType::Currency: lista.push_back(std::make_unique<CampoPadrao>('N', 15, 6, nome)); break;
            // A date of a work table is its eight digits.
            case db::FieldType::DateTime: lista.push_back(std::make_unique<CampoPadrao>('D', 8, 0, nome)); break;
            // Text widths are held between 1 and 254: a size of 0 gives 1, a size of 1000 gives
            // 254.
            default: lista.push_back(std::make_unique<CampoPadrao>('C', qBound(1, f.size(), 254), 0, nome));
            }
        }
    }
    if (!aberto)
        dataset.close();
    ImpressaoFTO->AdicionarArquivoDeCamposPadrao(alias, lista);
}

// Spreads successive rows over the numbered fields declared by AdicionarArquivoTrabalhoFTO, row n
// into suffix n. The dataset must already be open. With two rows and three repetitions, the third
// set gets zeros, null dates and empty texts.
void TRelatorioBase::AdicionarCamposPadraoFTO(db::Dataset &dataset, const QString &alias, int repeticoes)
{
    dataset.first();
    for (int n = 1; n <= repeticoes; ++n) {
        const QString sufixo = QString::number(n);
        for (int i = 0; i < dataset.fieldCount(); ++i) {
            const db::Field &f = dataset.field(i);
            // The name must be built exactly as in AdicionarArquivoTrabalhoFTO, or the lookup
            // misses the field.
            CampoPadrao *c =
                ImpressaoFTO->ObterCampoPadrao(alias, NomeDeCampoDBF(f.fieldName()).left(10 - sufixo.size()) + sufixo);
            // Past the last row the fields are blanked, not skipped, so values of an earlier
            // document don't remain in them.
            const bool fim = dataset.eof();
            switch (f.dataType()) {
            case db::FieldType::Integer:
            case db::FieldType::AutoInc:
            case db::FieldType::Float:
            case db::FieldType::Currency: c->Valor = fim || f.isNull() ? 0.0 : f.asFloat(); break;
            case db::FieldType::DateTime:
                c->Valor = fim || f.isNull() ? QVariant(QDate()) : QVariant(f.asDateTime().date());
                break;
            default: c->Valor = fim ? QString() : f.asString();
            }
        }
        if (!dataset.eof())
            dataset.next();
    }
}

void TRelatorioBase::imprimirFTO(const QString &modelo)
{
    ModeloFTO = QFileInfo(modelo).completeBaseName();
    TParametrosFTO dialogo(this);
    QString caminho = ModeloFTO;
    caminho.replace(u' ', u'_');
    // A name that makes no identifier ("2 vias") still keeps its options apart.
    QString chave;
    try {
        chave = CriarIdentificadorValido(nullptr, caminho);
    } catch (const EErro &) {
    }
    dialogo.Memoria.setPath((chave.isEmpty() ? QStringLiteral("FTO_") + caminho : chave) + QStringLiteral("\\"));
    // Leaving the options without Ok returns before the job exists, so there is nothing to undo.
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return;
    TAmpulheta ampulheta;
    // Declared before IniciarFTO so that its destructor also clears up a setup that fails halfway.
    struct Encerramento {
        TRelatorioBase *janela;
        ~Encerramento()
        {
            // An exception leaving a destructor would end the program, and would also skip the
            // call below.
            try {
                if (janela->TelaDeVisualizacao)
                    janela->FecharDataSets();
            } catch (...) {
                // The run is over either way; the data form goes with the job.
            }
            janela->FinalizarImpressaoFTO();
        }
    } encerramento{this};
    IniciarFTO();
    PrepararFTO();
    // The datasets are closed while filter, order and parameters are set, then opened with them in
    // place.
    FecharDataSets();
    PrepararTelaDeVisualizacao();
    AplicarFiltroNaQueryPrincipal();
    AplicarOrdem();
    PassarParametros();
    AbrirDataSets();
    // Destination 0 is the printer; the calls before and after printing are made for it alone.
    const bool naImpressora = DestinoFTO == 0;
    if (naImpressora)
        AntesDeImprimir();
    try {
        ImprimirRegistrosFTO();
        if (naImpressora)
            AposImprimir(true);
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        if (naImpressora)
            AposImprimir(false);
    }
}

// Sets the job up as for printing, but asks it for layout text and prints no document. A failure
// caught while preparing returns an empty list.
QStringList TRelatorioBase::textoDeNovoModeloFTO()
{
    QStringList texto;
    IniciarFTO();
    try {
        PrepararFTO();
        AbrirDataSets();
        texto = ImpressaoFTO->TextoDeNovoModelo();
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
    try {
        // A failure to close is dropped so that the job is still torn down and the text returned.
        FecharDataSets();
    } catch (...) {
    }
    FinalizarImpressaoFTO();
    return texto;
}
