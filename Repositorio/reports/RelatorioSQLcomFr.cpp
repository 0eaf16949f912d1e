/*
 * Turns a stored SQL statement and its parameter rows into a report that is previewed, exported to
 * PDF or opened in the designer. Both entry points take the same path: ask for values in the
 * parameter window, pass them on as one comma text, check that the statement is a single SELECT,
 * bind the values, open the dataset and load the model. The comma text feeds the statement's
 * parameters and the report's variables alike. DefinirBanco has to come before Executar, because
 * the constructor gives the datasets no connection.
 */
#include "Repositorio/reports/RelatorioSQLcomFr.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/reports/EdicaoDeModelo.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "Repositorio/reports/RelatorioSQL.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/Field.h"
#include "platform/report/Designer.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <memory>
#include <QMainWindow>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// The text a line shows for a value of the default script.
QString textoDoValor(const QVariant &valor)
{
    // An absent default ends here, so the line starts with an empty text.
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDateTime: {
        // A time of exactly midnight counts as no time: 00:00:00 gives the date alone, 08:30:00
        // gives date and time.
        const QDateTime d = valor.toDateTime();
        return d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double: {
        // Decimals are written the Brazilian way whatever the machine's locale, and without
        // thousands separators: 1234.5 becomes 1234,5.
        QLocale local(QLocale::Portuguese, QLocale::Brazil);
        local.setNumberOptions(QLocale::OmitGroupSeparator);
        return local.toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return valor.toString();
    }
}

// Builds pick list entries as the shown text, a tab and the stored text. With tamanho 2, "SP São
// Paulo" becomes "SP São Paulo", tab, "SP".
QStringList mapear(const QStringList &valores, int tamanho)
{
    // Without a length the entries carry no tab, and the values go into the list unchanged.
    if (tamanho <= 0)
        return valores;
    QStringList r;
    for (const QString &v : valores)
        r << v + u'\t' + v.left(tamanho);
    return r;
}

QStringList valoresDaConsulta(const QString &comando, const QString &legenda)
{
    // The query text comes from a table row, so it is checked before a dataset is given it;
    // legenda is there to name the parameter in the message.
    VerificarSelectUnico(comando, QStringLiteral("A consulta de valores do parâmetro '%1' deve ser um único comando "
                                                 "SELECT, que apenas lê dados")
                                      .arg(legenda));
    db::Dataset consulta(QStringLiteral("qryLookup"));
    consulta.setConnection(&ModuloDados->Empresa);
    consulta.setLockType(db::LockType::ReadOnly);
    consulta.setSql(comando);
    consulta.open();
    QStringList valores;
    // Just the first column supplies values, in the order the query returns them; further columns
    // are ignored.
    if (consulta.fieldCount() > 0)
        for (consulta.first(); !consulta.eof(); consulta.next())
            valores << consulta.field(0).asString();
    return valores;
}

}

void MontarItemDeParametro(ui::InspectorLine &linha, db::Dataset &parametros)
{
    // Field names go through fromUtf8 because one of them, "Padrão", is not plain ASCII.
    auto campo = [&parametros](const char *nome) -> db::Field & {
        return parametros.fieldByName(QString::fromUtf8(nome));
    };
    linha.setCaption(campo("Legenda").asString());
    linha.setName(campo("Nome").asString());
    // A null Tamanho counts as 0, which makes mapear leave the values whole.
    const int tamanho = campo("Tamanho").isNull() ? 0 : campo("Tamanho").asInteger();
    const QString valores = campo("ValoresAssumidos").asString().trimmed();
    const QString consulta = campo("LookupQuery").asString().trimmed();
    const QString tipo = campo("Tipo").asString().trimmed().toUpper();
    const QString padrao = campo("Padrão").asString();

    // The default is a Pascal expression, not a literal, so it is evaluated when the line is
    // built. A blank one leaves this variant invalid, and textoDoValor turns that into an empty
    // text.
    QVariant inicial;
    if (!padrao.trimmed().isEmpty()) {
        TCompiladorPascal script(nullptr);
        inicial = script.AvaliarExpressao(padrao);
    }
    // The first source that applies decides the editor: fixed values, then the query, then Tipo. A
    // parameter of Tipo "D" with fixed values therefore gets a pick list and no date picker.
    if (!valores.isEmpty()) {
        linha.setPickList(mapear(LerCommaText(valores), tamanho));
    } else if (!consulta.isEmpty()) {
        // The caption was set above, so the query's error message can already name this parameter.
        linha.setPickList(mapear(valoresDaConsulta(consulta, linha.caption()), tamanho));
    } else if (tipo == u"D") {
        linha.setDatePicker(QStringLiteral("ddddd"));
    } else if (tipo == u"I" || tipo == u"N") {
        // The flag separates the two numeric types: true for "N", false for "I".
        linha.setSpinEdit(tipo == u"N");
    }
    QString texto = textoDoValor(inicial);
    // A date line takes the default's date, without its time.
    if (linha.editor() == ui::InspectorLine::Editor::Date
        && (inicial.typeId() == QMetaType::QDateTime || inicial.typeId() == QMetaType::QDate))
        texto = inicial.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    linha.setText(texto);
}

// ---------------------------------------------------------------------------------------------

TRelatorioSQLcomFrTela::TRelatorioSQLcomFrTela(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("RelatorioSQLcomFrTela"));
    setWindowTitle(QStringLiteral("Parâmetros"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    DataInspector = new ui::InspectorGrid(this);
    DataInspector->setObjectName(QStringLiteral("DataInspector"));
    DataInspector->setCaptionWidth(143);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // The dialog ends with ui::ModalResult codes, since the callers compare the result of
    // ui::runModal with ModalResult::Ok.
    connect(btnOk, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    resize(360, 240);
}

void TRelatorioSQLcomFrTela::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    // The inspector fills the top; OK and Cancelar stand side by side in the middle below it.
    const int altura = btnOk->sizeHint().height();
    // Both buttons take the size hint of OK, so they always match each other.
    const int largura = btnOk->sizeHint().width();
    btnOk->resize(largura, altura);
    btnCancelar->resize(largura, altura);
    // Leaves 8 pixels under the buttons and 8 between them and the inspector. At height 240 with
    // buttons 24 high, topo is 208 and the inspector is 200 high.
    const int topo = height() - altura - 8;
    DataInspector->setGeometry(0, 0, width(), topo - 8);
    // Centres the pair with its 2 pixel gap. At width 360 with buttons 75 wide, OK starts at 180 -
    // 76 = 104 and Cancelar at 181.
    btnOk->move(width() / 2 - (btnOk->width() + btnCancelar->width() + 2) / 2, topo);
    btnCancelar->move(btnOk->x() + btnOk->width() + 2, topo);
}

void TRelatorioSQLcomFrTela::PreencherParametros(db::Dataset &parametros)
{
    // Emptying first lets the same window be filled again without keeping the lines of an earlier
    // report.
    DataInspector->clear();
    for (parametros.first(); !parametros.eof(); parametros.next())
        MontarItemDeParametro(DataInspector->addLine(), parametros);
}

QString TRelatorioSQLcomFrTela::ObterValores() const
{
    QStringList pares;
    for (int i = 0; i < DataInspector->count(); ++i) {
        const ui::InspectorLine &l = DataInspector->line(i);
        // A line left blank still yields a pair, "name=", which AtribuirParametrosDoRelger binds
        // as NULL.
        pares << l.name() + u'=' + l.text();
    }
    return MontarCommaText(pares);
}

// ---------------------------------------------------------------------------------------------

TRelatorioSQLcomFr::TRelatorioSQLcomFr(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("RelatorioSQLcomFr"));
    qryRelger.setLockType(db::LockType::ReadOnly);
    qryRelger.setSql(QStringLiteral("select * from RELGER where NUMERO=:NUMERO"));
    qryRelgerParams.setLockType(db::LockType::ReadOnly);
    qryRelgerParams.setSql(QStringList{QStringLiteral("select * from RELGERParams where idRELGER=:NUMERO"),
                                       QStringLiteral("order by Ordem")});
}

TRelatorioSQLcomFr::~TRelatorioSQLcomFr() = default;

void TRelatorioSQLcomFr::DefinirBanco(db::Connection *conexao)
{
    // Kept besides being handed to the two datasets, because each run creates a new report window
    // whose SQLQuery needs it too.
    conexao_ = conexao;
    qryRelger.setConnection(conexao);
    qryRelgerParams.setConnection(conexao);
}

void TRelatorioSQLcomFr::Executar(int numero, const QString &pdf, const QString &valores)
{
    // Closed before the number is changed, so that reopening reads the row of this report and not
    // the one of the previous run.
    qryRelger.close();
    qryRelger.paramByName(QStringLiteral("NUMERO")).setValue(numero);
    qryRelger.open();
    if (qryRelger.isEmpty())
        throw EErro(QStringLiteral("Relatório solicitado não encontrado"));
    qryRelgerParams.close();
    qryRelgerParams.paramByName(QStringLiteral("NUMERO")).setValue(numero);
    qryRelgerParams.open();

    // This refers to the field inside qryRelger and copies nothing, so the dataset has to stay
    // open on this row until the model's bytes are read below.
    const db::Field &modelo = qryRelger.fieldByName(QStringLiteral("MODELO"));
    const QString comando = qryRelger.fieldByName(QStringLiteral("COMANDOSQL")).asString();
    const QString titulo = qryRelger.fieldByName(QStringLiteral("TITULO")).asString();

    QString escolhidos = valores;
    // Without given values the window supplies them. It is built even when there are no parameter
    // rows, but then it is not shown and gives the text of an empty inspector. Cancelling returns
    // before the report's statement is run.
    if (valores.isEmpty()) {
        TRelatorioSQLcomFrTela tela;
        tela.PreencherParametros(qryRelgerParams);
        tela.setWindowTitle(titulo + QStringLiteral(": Parâmetros"));
        if (!qryRelgerParams.isEmpty() && ui::runModal(&tela) != int(ui::ModalResult::Ok))
            return;
        escolhidos = tela.ObterValores();
    }

    // The statement is a row of a table: it may only read.
    VerificarSelectUnico(comando, QStringLiteral("O comando do relatório '%1' deve ser um único comando SELECT, "
                                                 "que apenas lê dados")
                                      .arg(titulo));
    // The pointer becomes null if the window is destroyed while it runs modally, and deleting null
    // does nothing, so the final delete is correct either way.
    QPointer<TVisualizacaoDeRelatorioFrp4> dados(new TVisualizacaoDeRelatorioFrp4);
    try {
        TAmpulheta ampulheta;
        dados->SQLQuery.setConnection(conexao_);
        dados->SQLQuery.setCommandTimeout(600);
        dados->SQLQuery.setSql(comando);
        // The parameters belong to the statement, so its text has to be set before this call, and
        // the dataset opened only after it.
        AtribuirParametrosDoRelger(dados->SQLQuery, qryRelgerParams, escolhidos);
        dados->SQLQuery.open();
        const QByteArray bytes = modelo.isNull() ? QByteArray() : modelo.asBytes();
        // A null MODELO is passed as a null pointer, which keeps "no model" distinct from a model
        // of zero bytes.
        dados->PrepararRelatorio(modelo.isNull() ? nullptr : &bytes);
        DefinirVariaveisDoRelatorio(dados->Relatorio, LerCommaText(escolhidos), {}, {}, {}, titulo, {});
        dados->Relatorio.setName(titulo);
        if (!pdf.isEmpty()) {
            bool pronto = false;
            try {
                // With a PDF asked for, an EErro while preparing and a false result both end in
                // the one message below.
                pronto = dados->Preparar();
            } catch (const EErro &) {
            }
            if (!pronto)
                throw EErro(QStringLiteral("Erro ao preparar relatório"));
            ExportarRelatorio(dados->Preparado(), pdf, TTipoExportacao::PDF, dados->PdfA);
            // This path returns without showing the window, so it has to free it here.
            delete dados.data();
            return;
        }
        if (!dados->Preparar())
            throw EAbort();
        dados->MostrarPreparado();
    } catch (...) {
        delete dados.data();
        throw;
    }
    ui::runModal(dados);
    delete dados.data();
}

void TRelatorioSQLcomFr::EditarModelo(db::Field &modelo, const QString &titulo, const QString &comando,
                                      db::Dataset *parametros, const QString &descricao)
{
    TAmpulheta ampulheta;
    db::Dataset semParametros{QStringLiteral("semParametros")};
    db::Dataset &linhas = parametros ? *parametros : semParametros;
    QString valores;
    if (linhas.isActive() && !linhas.isEmpty()) {
        TRelatorioSQLcomFrTela tela;
        tela.PreencherParametros(linhas);
        tela.setWindowTitle(titulo + QStringLiteral(": Parâmetros"));
        if (ui::runModal(&tela) != int(ui::ModalResult::Ok))
            return;
        valores = tela.ObterValores();
    }
    std::unique_ptr<TVisualizacaoDeRelatorioFrp4> dados(new TVisualizacaoDeRelatorioFrp4);
    // A blank statement is allowed here: the model is then designed with SQLQuery left unopened.
    if (!comando.trimmed().isEmpty()) {
        VerificarSelectUnico(comando, QStringLiteral("O comando do relatório '%1' deve ser um único comando SELECT, "
                                                     "que apenas lê dados")
                                          .arg(titulo));
        dados->SQLQuery.setConnection(conexao_);
        dados->SQLQuery.setCommandTimeout(600);
        dados->SQLQuery.setSql(comando);
        AtribuirParametrosDoRelger(dados->SQLQuery, linhas, valores);
        dados->SQLQuery.open();
    }
    const QByteArray bytes = modelo.isNull() ? QByteArray() : modelo.asBytes();
    dados->PrepararRelatorio(modelo.isNull() ? nullptr : &bytes);
    report::Report &relatorio = dados->Relatorio;
    relatorio.setFileName(titulo);
    DefinirVariaveisDoRelatorio(relatorio, LerCommaText(valores), {}, {}, {}, titulo, descricao);
    relatorio.setName(titulo);
    dados->CampoDoModelo = &modelo;
    // Declared after dados, so it is destroyed before the window that holds the flag.
    TValorTemporario<bool> aberto(dados->DesignerAberto, true);
    // The designer is worked in by the operator, so the normal cursor returns now although
    // ampulheta lives until the method ends.
    ui::setScreenCursor(ui::cursor::Default);
    report::Designer::design(relatorio, GanchosDoCampo(modelo, titulo), ui::mainWindow());
}
