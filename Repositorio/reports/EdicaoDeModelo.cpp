/*
 * Opens report models for editing, from a blob field of a dataset or from the report window's own
 * list of models. For a field, two hooks tie the designer's save and open to that field, and the
 * viewing form is either the caller's or one made for the run. For the report window, a text model
 * goes to a modal text editor, while any other model is loaded into a freshly prepared viewing
 * form with its datasets open before the designer starts. Both designer paths hold a flag on the
 * form while the designer runs.
 */
#include "Repositorio/reports/EdicaoDeModelo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/db/Field.h"
#include "platform/report/Designer.h"
#include "platform/report/Report.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QComboBox>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

namespace {

void gravarArquivo(const QString &arquivo, const QByteArray &modelo)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(modelo) != modelo.size() || !f.commit())
        throw EErro(QStringLiteral("Arquivo %1 não pôde ser gravado").arg(arquivo));
}

bool podeSobrescrever(const QString &arquivo)
{
    return !QFile::exists(arquivo)
           || Perguntar(QStringLiteral("Arquivo %1 já existe, sobrescrever?").arg(arquivo), pbSimNao | pbSegundoBotaoPadrao)
                  == rpSim;
}

void gravarNoCampo(db::Field &campo, const QByteArray &modelo)
{
    db::Dataset &d = campo.dataset();
    // A dataset already in Edit or Insert is left in that state, so the operator's other pending
    // changes in the row stay.
    if (d.state() != db::DatasetState::Edit && d.state() != db::DatasetState::Insert)
        d.edit();
    campo.setValue(modelo);
}

// Save as goes to a file only: the field keeps its model until a plain save.
bool salvarNoCampo(db::Field &campo, report::Report &relatorio, bool salvarComo)
{
    const QByteArray modelo = ModeloDoRelatorio(relatorio);
    if (!salvarComo) {
        gravarNoCampo(campo, modelo);
        return true;
    }
    const QString arquivo = TRelatorioBase::EscolherArquivoDeModelo(ui::mainWindow(), relatorio.fileName(), true);
    if (!arquivo.isEmpty() && podeSobrescrever(arquivo))
        gravarArquivo(arquivo, modelo);
    // True is returned only when the field took the model; writing a file, like giving up, answers
    // false.
    return false;
}

bool abrirNoCampo(db::Field &campo, report::Report &relatorio, const QString &titulo)
{
    relatorio.setFileName(titulo);
    const QString arquivo = TRelatorioBase::EscolherArquivoDeModelo(ui::mainWindow(), titulo, false);
    if (arquivo.isEmpty())
        return false;
    if (Perguntar(QStringLiteral("Modelo atual será substituído e não poderá mais ser recuperado. Continuar ?"),
                  pbSimNao | pbSegundoBotaoPadrao)
        != rpSim)
        return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Arquivo %1 não pôde ser lido").arg(arquivo));
    const QByteArray modelo = f.readAll();
    CarregarModeloNoRelatorio(modelo, relatorio); // only our format
    relatorio.setFileName(titulo);
    // The field gets the model as the report writes it back, not the bytes of the file. Since
    // loading comes first, a file that fails to load leaves the field untouched.
    gravarNoCampo(campo, ModeloDoRelatorio(relatorio));
    return true;
}

void editarModeloDoCampo(db::Field &campo, const QString &titulo, TVisualizacaoDeRelatorio *tela, bool frp3,
                         const QByteArray &padrao = QByteArray())
{
    TAmpulheta ampulheta;
    std::unique_ptr<TVisualizacaoDeRelatorio> propria;
    // A form made here belongs to `propria` and goes away on return; one passed in is only
    // borrowed and stays with the caller.
    if (!tela) {
        if (frp3) {
            auto *plana = new TVisualizacaoDeRelatorioFrp3(ui::mainWindow());
            plana->PrepararRelatorio();
            propria.reset(plana);
        } else {
            propria = std::make_unique<TVisualizacaoDeRelatorio>(ui::mainWindow());
        }
        tela = propria.get();
    }
    report::Report &relatorio = tela->Relatorio;
    try {
        // a blank stored model is no model: the designer starts from the default
        if (!campo.isNull() && !campo.asBytes().trimmed().isEmpty())
            CarregarModeloNoRelatorio(campo.asBytes(), relatorio);
        else if (!padrao.isEmpty())
            CarregarModeloNoRelatorio(padrao, relatorio);
        relatorio.setFileName(titulo);
        // The form knows the field only while the designer runs; the pointer is cleared below,
        // also after an error shown by the catch.
        tela->CampoDoModelo = &campo;
        // A preview of the form must not free it while the designer works on its report.
        bool semPreview = false;
        // A form of another class has no DesignerAberto, so the local flag stands in for it. It is
        // declared before `aberto` because it must outlive it.
        auto *frp3Tela = qobject_cast<TVisualizacaoDeRelatorioFrp3 *>(tela);
        TValorTemporario<bool> aberto(frp3Tela ? frp3Tela->DesignerAberto : semPreview, true);
        ui::setScreenCursor(ui::cursor::Default);
        report::Designer::design(relatorio, GanchosDoCampo(campo, titulo), ui::mainWindow());
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
    tela->CampoDoModelo = nullptr;
}

}

report::DesignerHooks GanchosDoCampo(db::Field &campo, const QString &titulo)
{
    report::DesignerHooks ganchos;
    // The field is captured by reference and must outlive the hooks; the title in the next hook is
    // a copy.
    ganchos.save = [&campo](report::Report &r, bool salvarComo) { return salvarNoCampo(campo, r, salvarComo); };
    ganchos.open = [&campo, titulo](report::Report &r) { return abrirNoCampo(campo, r, titulo); };
    return ganchos;
}

void EditarModeloFrp3(db::Field &campo, const QString &titulo, TVisualizacaoDeRelatorio *tela)
{
    editarModeloDoCampo(campo, titulo, tela, true);
}

void EditarModeloFr2(db::Field &campo, const QString &titulo, TVisualizacaoDeRelatorio *tela, const QByteArray &padrao)
{
    editarModeloDoCampo(campo, titulo, tela, false, padrao);
}

void TRelatorioBase::EditarTextoDoModelo(const QString &nome, bool novo)
{
    TRelatorioFrpFTO janela(this);
    janela.setWindowTitle(nome);
    if (novo)
        janela.edtFTO->setPlainText(textoDeNovoModeloFTO().join(u'\n'));
    else
        janela.edtFTO->setPlainText(AnsiParaTexto(Modelos.Modelo(nome)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Filling the editor marks the document as modified; clearing the mark leaves only the
    // operator's own changes to count.
    janela.edtFTO->document()->setModified(false);
    janela.AoSalvar = [this](const QStringList &linhas, const QString &n, bool &salvo, bool salvarComo) {
        SalvarTextoFTO(linhas, n, salvo, salvarComo);
    };
    // The state of the edit is set before the modal run, because a save happens during it; the
    // file details of an earlier edit must not carry over.
    ModeloEmEdicao = nome;
    ModeloSalvoEmArquivo = false;
    ArquivoDoModelo.clear();
    ui::setScreenCursor(ui::cursor::Default);
    ui::runModal(&janela);
}

void TRelatorioBase::btnEditarModeloClick()
{
    TAmpulheta ampulheta;
    QString nome = edtModelo->currentText().trimmed();
    // The type is asked for only together with the name. A name typed in the combo that matches no
    // model therefore keeps 5 and starts from the generated layout, never from the text editor.
    int tipo = 5;
    if (nome.isEmpty()) {
        nome = windowTitle();
        // The window title serves as the suggested name without its colons: "Vendas: Resumo"
        // becomes "Vendas Resumo".
        nome.remove(u':');
        if (PedirNomeDoModelo(nome, &tipo) != int(ui::ModalResult::Ok))
            return;
        edtModelo->setEditText(nome);
    }
    // TelaDeVisualizacao is read at the moment of the call, so the same lambda serves the form
    // used to generate a layout and the one created later for the designer.
    auto evento = [this](const QString &nomeDoEvento) {
        QVariantList argumentos{QVariant::fromValue<QObject *>(TelaDeVisualizacao)};
        ExecutarEventoDeScript(nomeDoEvento, &argumentos, true);
    };
    QByteArray modelo;
    if (Modelos.Localizar(nome)) {
        if (Modelos.Tipo(nome) == TipoModeloFTO) {
            EditarTextoDoModelo(nome);
            return;
        }
        modelo = Modelos.Modelo(nome);
    } else if (tipo == 4) {
        EditarTextoDoModelo(nome, true);
        return;
    } else {
        // A new model starts as the report's own or generated layout, and becomes a row only
        // when the designer saves it.
        try {
            MontarRelatorio(true, 2);
            evento(EventoAoMontarRelatorio);
            modelo = ModeloDoRelatorio(ObterRelatorio());
        } catch (...) {
            // The generating form is closed on failure as well as on success, so none is left
            // behind when the designer's own form is created.
            EncerrarTelaDeVisualizacao();
            throw;
        }
        EncerrarTelaDeVisualizacao();
    }

    // Declared before the form is created, so every way out below, an exception included, closes
    // the datasets first and then the form. The pointer is tested because creation itself may
    // fail.
    struct Encerramento {
        TRelatorioBase *janela;
        ~Encerramento()
        {
            if (janela->TelaDeVisualizacao) {
                for (db::Dataset *d : janela->TelaDeVisualizacao->DataSets())
                    d->close();
            }
            janela->EncerrarTelaDeVisualizacao();
        }
    } encerramento{this};
    TelaDeVisualizacao = CriarTelaDeVisualizacao();
    if (!TelaDeVisualizacao)
        TelaDeVisualizacao = CriarTelaPadrao();
    TelaDeVisualizacao->ModoDeExecucao = 2;
    LerCampos();
    evento(EventoAoCriarRelatorio);
    report::Report &relatorio = TelaDeVisualizacao->Relatorio;
    CarregarModeloNoRelatorio(modelo, relatorio);
    relatorio.setFileName(nome);
    MontarTabelas();
    PrepararTelaDeVisualizacao();
    // Filter, order and parameters are applied before AbrirDataSets, so that the datasets open
    // with them in place.
    AplicarFiltroNaQueryPrincipal();
    AplicarOrdem();
    PassarParametros();
    evento(EventoAoMontarRelatorio);
    AbrirDataSets();

    ModeloEmEdicao = nome;
    ModeloSalvoEmArquivo = false;
    ArquivoDoModelo.clear();
    bool semPreview = false;
    auto *frp3Tela = qobject_cast<TVisualizacaoDeRelatorioFrp3 *>(TelaDeVisualizacao);
    // Being declared after `encerramento`, this is destroyed first, while the form that holds the
    // flag still exists.
    TValorTemporario<bool> aberto(frp3Tela ? frp3Tela->DesignerAberto : semPreview, true);
    report::DesignerHooks ganchos;
    ganchos.save = [this](report::Report &r, bool salvarComo) { return SalvarModeloDoDesigner(r, salvarComo); };
    ui::setScreenCursor(ui::cursor::Default);
    report::Designer::design(relatorio, std::move(ganchos), this);
}
