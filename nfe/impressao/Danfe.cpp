/*
 * Prints the DANFE of an electronic invoice: an options window settles which document to print,
 * and a data form reads that document's record and XML into the datasets of the report. The window
 * works in two modes: free, where the operator types a number and the authorisation is checked,
 * and preset, where Predefinir supplies number, table, contingency and type and that check is
 * skipped. In both, AbrirDataSets calls CarregarNota before the base class opens the remaining
 * datasets, because CarregarNota also sets their parameters. The V2, V3, NFC-e and correction
 * letter variants differ by constructor arguments and by the data form they create.
 */
#include "nfe/impressao/Danfe.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "nfe/impressao/ConsultasDoDocumento.h"
#include "nfe/xml/ConstrutorNfe.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Decodes a UTF-8 literal, so that accented captions and column names such as Contigência reach Qt
// and the database intact.
QString U(const char *s) { return QString::fromUtf8(s); }

// The document with its note's record; the inner join leaves a document without one out.
const char *const kMovimentoDocrec =
    "select d.NUMINT as Numint, d.Tipo, d.FILIAL as Filial, d.CODFIS as Codfis, d.SERDOC as Serdoc, d.DocSaidaEstornado,\n"
    "d.DocEntradaEstornado, d.OBSERVACAO, o.DESCOPE as [Descrição da Operação], f.Logotipo, l.ID_DadosNFE as ID_DadosNFE20, l.[Contigência], l.Chave as ChaveDoRegistro,\n"
    "l.Protocolo, l.DataProtocolo, l.DataRecibo, l.StatusInterno, l.StatusSEFAZ, l.XML_Envio, l.[CCeDataCorreção],\n"
    "l.[CCeNumeroCorreção], l.CCeProtocolo, l.[CCeTextoCorreção]\n"
    "from DOCREC d inner join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DADOSNFE20\n"
    "left join FILIAL f on f.FILIAL = d.FILIAL\n"
    "left join OPERACAO o on o.OPERACAO = d.OPERACAO\n"
    "where d.NUMINT = :NUMINT";

// The left join keeps a document that has no note record: its row comes back with null statuses,
// which PrepararTelaDeVisualizacao then refuses.
const char *const kVerificaTabela =
    "select d.Tipo, d.Codfis, d.DocSaidaEstornado, l.StatusInterno, l.StatusSEFAZ\n"
    "from DOCREC d left join LOTEENVIONFE l on l.ID_DADOSNFE = d.ID_DADOSNFE20\n"
    "where d.Numint = :NUMINT";

// Turns a statement on receivables into the same one on payables. The replacement ignores case and
// works on plain text, so it also changes DOCREC inside a longer name: DOCRECIT would become
// DOCPAGIT. Keep that in mind when adding columns or tables to the statements passed here.
QString ParaPagar(QString sql)
{
    return sql.replace(QStringLiteral("DOCREC"), QStringLiteral("DOCPAG"), Qt::CaseInsensitive);
}

// Columns the record adds to the text's header.
const std::vector<nfe::ColunaDoDanfe> &ColunasDoRegistro()
{
    using db::FieldType;
    // Built once and shared; callers copy it before appending the text's columns. CarregarNota
    // inserts its values under these names, so a column added here also needs its value inserted
    // there.
    static const std::vector<nfe::ColunaDoDanfe> c = {
        {"Tabela", FieldType::String},        {"Numint", FieldType::LargeInt},     {"Filial", FieldType::String},
        {"Logotipo", FieldType::Blob},        {"OBSERVACAO", FieldType::String},   {"Descrição da Operação", FieldType::String},   {"DOCSAIDAESTORNADO", FieldType::LargeInt},
        {"DOCENTRADAESTORNADO", FieldType::LargeInt}, {"ID_DadosNFE20", FieldType::LargeInt}, {"Contigência", FieldType::String},
        {"Chave", FieldType::String},         {"cDV", FieldType::String},          {"ChaveFormatada", FieldType::String},          {"Protocolo", FieldType::String},
        {"DataProtocolo", FieldType::DateTime}, {"DataRecibo", FieldType::DateTime}, {"StatusInterno", FieldType::String},
        {"StatusSEFAZ", FieldType::String},
        // the correction letter the record keeps
        {"CCeDataCorreção", FieldType::DateTime}, {"CCeNumeroCorreção", FieldType::Integer}, {"CCeProtocolo", FieldType::String},
        {"CCeTextoCorreção", FieldType::String},
    };
    return c;
}

// True picks the EmpresaAdm connection, which the data form reads through, and false the Empresa
// one, which the options window uses. The result is null while the data module does not exist.
db::Connection *Conexao(bool adm)
{
    if (!ModuloDados)
        return nullptr;
    return adm ? &ModuloDados->EmpresaAdm : &ModuloDados->Empresa;
}

}

// ---- the data form ----

TDanfeVisualizacao::TDanfeVisualizacao(QWidget *dono, const QString &nome, const QString &titulo, nfe::VersaoDoDanfe versao,
                                       const QString &leiaute)
    : TVisualizacaoDeRelatorioFrp3(dono, nome, QString()), Versao(versao)
{
    setWindowTitle(titulo);
    // These three run no query: CarregarNota fills them with rows it has built in memory.
    for (db::Dataset *d : {&Movimento, &Itens, &NFref})
        d->setLocal(true);
    for (db::Dataset *d : {&Componentes, &MovimentoDocrec, &MovimentoDocpag, &Especificacao}) {
        d->setConnection(Conexao(true));
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    // One statement serves both tables, so the two datasets return the same column names and
    // CarregarNota can read either through one reference.
    MovimentoDocrec.setSql(U(kMovimentoDocrec));
    MovimentoDocpag.setSql(ParaPagar(U(kMovimentoDocrec)));
    // Tag -1 is the mark CarregarNota also gives to datasets a document prints without. These two
    // are opened by CarregarNota itself, and only the one that matches the document's table.
    MovimentoDocrec.setTag(-1);
    MovimentoDocpag.setTag(-1);
    // the parts of a composed product, which the invoice text leaves out
    Componentes.setSql(U("select i.NUMREF as numref, i.QTDE as qtde, r.IDENT as ident, r.[CódigoGTIN] as EAN, r.CODIPI as NCM,\n"
                         "r.[CódigoEXTIPI] as EXTIPI from DOCRECIT i inner join REF r on r.NUMREF = i.NUMREF\n"
                         "where i.NUMINT = :Numint and i.Componente = 'S' order by i.ID_ITEM"));
    Especificacao.setSql(QStringLiteral("select * from REFESP where NUMESP = :NUMESP"));
    // The NUMESP parameter comes from the current row of Itens, which is why CarregarNota adds a
    // NUMESP to the item rows.
    Especificacao.setMasterSource(&dtsItens);
    Consultas << &Movimento << &Itens << &NFref << &Componentes << &Especificacao << &Vencimentos << &Categorias << &CentrosDeCusto << &CodigoIPI
              << &CodigosFiscais << &Vendedores << &Contabil << &MovimentoDocrec << &MovimentoDocpag;
    // The name is released before it is given to Movimento, so a model that addresses frpCampos
    // reads the note's header.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    RenomearDataSetMaster(QStringLiteral("Movimento"));
    Relatorio.addDataset(QStringLiteral("Itens"), Itens);
    Relatorio.addDataset(QStringLiteral("frpNFref"), NFref);
    Relatorio.addDataset(QStringLiteral("frpComponentes"), Componentes);
    Relatorio.addDataset(QStringLiteral("Especificacao"), Especificacao);
    nfe::PrepararConjuntosDoDocumento({Vencimentos, Categorias, CentrosDeCusto, CodigoIPI, CodigosFiscais, Vendedores, Contabil}, Conexao(true),
                                      Relatorio);
    // the declared columns, so a model is designed on them before any note is read
    auto movimento = ColunasDoRegistro();
    // Record columns first, then the text's. CarregarNota builds the same list again to fill the
    // dataset, so a change to this composition has to be made in both places.
    for (const auto &c : nfe::ColunasDoMovimento(Versao))
        movimento.push_back(c);
    for (const auto &c : movimento)
        Movimento.addField(QString::fromUtf8(c.Nome), c.Tipo);
    for (const auto &c : nfe::ColunasDosItens(Versao))
        Itens.addField(QString::fromUtf8(c.Nome), c.Tipo);
    for (const auto &c : nfe::ColunasDasReferencias())
        NFref.addField(QString::fromUtf8(c.Nome), c.Tipo);
    // Comes after the datasets are registered and their fields declared, since the layout loaded
    // next refers to them by name.
    PrepararRelatorio();
    CarregarModeloDoPrograma(leiaute, Relatorio);
}

// Has to run after the base constructor, which prepares the Vencimentos statement. The marker is
// an SQL comment, so the forms that do not call this method can leave it in the statement without
// any effect.
void TDanfeVisualizacao::ComoNFCe()
{
    nfce_ = true;
    Vencimentos.setSql(Vencimentos.sqlText().replace(QStringLiteral("/*Valor*/"), QStringLiteral("where VALOR > 0")));
}

void TDanfeVisualizacao::preencher(db::Dataset &d, const std::vector<nfe::ColunaDoDanfe> &colunas, const std::vector<QVariantMap> &linhas)
{
    nfe::PreencherConjunto(d, colunas, linhas);
}

// Opens the record for the document, takes its XML from the hook, the record or the builder,
// parses it, lays the record's values over the parsed header and fills the three local datasets.
// It then points the query datasets at the same document but leaves them closed for the report to
// open. It can be called again on the same form, so whatever depends on the table is set anew for
// each call.
void TDanfeVisualizacao::CarregarNota(qint64 numint, const QString &tabela, const QString &tipo, bool alfabetica)
{
    // A name other than DOCREC, in any case, is treated as the payable table.
    const bool receber = tabela.compare(QLatin1String("DOCREC"), Qt::CaseInsensitive) == 0;
    db::Dataset &registro = receber ? MovimentoDocrec : MovimentoDocpag;
    registro.close();
    registro.paramByName(QStringLiteral("NUMINT")).setValue(numint);
    registro.open();
    // Cleared before the record is looked at, so a document without one does not keep the QR code
    // of the note read before it.
    QrCode.clear();
    auto movimento = ColunasDoRegistro();
    for (const auto &c : nfe::ColunasDoMovimento(Versao))
        movimento.push_back(c);
    std::vector<QVariantMap> cabecalho, itens, referencias;
    if (!registro.isEmpty()) {
        // The hook wins over the stored text, but a blank result from either one leads to the
        // builder below.
        QByteArray xml = TextoDoDocumento ? TextoDoDocumento(numint, receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"), tipo)
                                          : registro.fieldByName(QStringLiteral("XML_Envio")).asString().toUtf8();
        const QString chaveDoRegistro = registro.fieldByName(QStringLiteral("ChaveDoRegistro")).asString().trimmed();
        if (xml.trimmed().isEmpty()) {
            // a record without its text: the builder's text of the document as it stands
            nfe::PedidoDeXmlNfe p;
            p.Conexao = Conexao(true);
            p.Tabela = receber ? nfe::TabelaDoDocumento::DOCREC : nfe::TabelaDoDocumento::DOCPAG;
            p.Numint = numint;
            p.Tipo = tipo;
            // The 44-digit access key holds the model at positions 20 and 21 and the emission type
            // at 34, counted from zero. A key with 65 there is rebuilt as an NFC-e; without a
            // complete key the text is built as model 55 with normal emission, "1".
            p.Modelo = chaveDoRegistro.size() == 44 ? chaveDoRegistro.mid(20, 2).toInt() : 55;
            p.TipoEmissao = chaveDoRegistro.size() == 44 ? chaveDoRegistro.mid(34, 1) : QStringLiteral("1");
            p.Serie = registro.fieldByName(QStringLiteral("Serdoc")).asString().trimmed();
            const nfe::ResultadoXmlNfe r = nfe::MontarXmlNfe(p);
            if (!r.Ok())
                throw EErro(r.Recusa);
            xml = r.Xml;
        }
        nfe::NotaParaDanfe nota;
        try {
            nota = nfe::LerNotaParaDanfe(xml, Versao);
        } catch (const std::runtime_error &e) {
            // The reader's error becomes the program's own exception type with its text kept.
            // Movimento, Itens and NFref are filled only further down, so a failure here leaves
            // their rows as they were.
            throw EErro(QString::fromUtf8(e.what()));
        }
        QVariantMap &m = nota.Movimento;
        // From here on insert replaces a value of the same name that came from the XML, so the
        // record's value prevails.
        m.insert(QStringLiteral("Tabela"), receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
        for (const char *c : {"Numint", "Filial", "Logotipo", "OBSERVACAO", "Descrição da Operação", "ID_DadosNFE20", "Contigência", "Protocolo", "DataProtocolo",
                              "DataRecibo", "StatusInterno", "StatusSEFAZ", "CCeDataCorreção", "CCeNumeroCorreção", "CCeProtocolo",
                              "CCeTextoCorreção"})
            m.insert(U(c), registro.fieldByName(U(c)).value());
        // Map keys are case-sensitive, so these two go in under the capitals that
        // ColunasDoRegistro declares, not under the query's spelling.
        m.insert(QStringLiteral("DOCSAIDAESTORNADO"), registro.fieldByName(QStringLiteral("DocSaidaEstornado")).value());
        m.insert(QStringLiteral("DOCENTRADAESTORNADO"), registro.fieldByName(QStringLiteral("DocEntradaEstornado")).value());
        // The record's key is used only when complete; otherwise the one read from the text takes
        // its place.
        const QString chave = chaveDoRegistro.size() == 44 ? chaveDoRegistro : m.value(QStringLiteral("ChaveDoTexto")).toString();
        // The key is split into its first 43 digits and the check digit at index 43. With a
        // shorter key the check digit comes out empty.
        m.insert(QStringLiteral("Chave"), chave.left(43));
        m.insert(QStringLiteral("cDV"), chave.mid(43, 1));
        m.insert(QStringLiteral("ChaveFormatada"), nfe::ChaveFormatada(chave));
        if (nfce_ && m.value(QStringLiteral("DataProtocolo")).isNull())
            m.insert(QStringLiteral("DataProtocolo"), m.value(QStringLiteral("dataemi")));
        // This copies the map, so every header value has to be inserted before it.
        cabecalho.push_back(m);
        itens = std::move(nota.Itens);
        if (receber) {
            // the text does not carry the item's product variant: the item rows the builder wrote,
            // in the same order, give it by the item's number in the text
            db::Dataset especificacoes(QStringLiteral("NUMESP"));
            especificacoes.setConnection(Conexao(true));
            especificacoes.setLockType(db::LockType::ReadOnly);
            // Component rows are left out because the text does not number them. With the rows A,
            // a component of A, and B, the list holds A and B, and item 2 of the text gets B's
            // variant.
            especificacoes.setSql(QStringLiteral("select NUMESP from DOCRECIT where NUMINT = :N and (Componente is null or Componente <> 'S') "
                                                 "order by ID_ITEM"));
            especificacoes.paramByName(QStringLiteral("N")).setValue(numint);
            especificacoes.open();
            std::vector<QVariant> porNumero;
            // Null variants are stored as well, since skipping one would shift the number of every
            // item after it.
            for (; !especificacoes.eof(); especificacoes.next())
                porNumero.push_back(especificacoes.fieldByName(QStringLiteral("NUMESP")).value());
            for (QVariantMap &item : itens) {
                // Item numbers start at 1 and the list at 0, so item 1 takes entry 0. A missing or
                // unreadable number converts to 0 and the item is left without a variant.
                const int n = item.value(QStringLiteral("ID_ITEM")).toInt();
                if (n >= 1 && size_t(n) <= porNumero.size())
                    item.insert(QStringLiteral("NUMESP"), porNumero[size_t(n - 1)]);
            }
        }
        nfe::OrdenarItens(itens, alfabetica);
        referencias = std::move(nota.Referencias);
        QrCode = nota.QrCode;
    }
    // Also runs when no record was found: the lists are then empty, which removes the rows of the
    // previous note.
    preencher(Movimento, movimento, cabecalho);
    preencher(Itens, nfe::ColunasDosItens(Versao), itens);
    preencher(NFref, nfe::ColunasDasReferencias(), referencias);
    // a payable document's provision entry is keyed by the payable's number, not the receivable's
    Contabil.close();
    // Starts from the constant each time instead of editing the current statement, so a receivable
    // loaded after a payable gets its own key column back.
    Contabil.setSql(receber ? QString::fromUtf8(nfe::kSqlDoContabil)
                            : QString::fromUtf8(nfe::kSqlDoContabil).replace(QStringLiteral("ChaveDocrec"), QStringLiteral("ChaveDocpag")));
    // The parameter is spelt in two ways across these statements, and findParam gives null for a
    // spelling a statement lacks. Especificacao is left out because its parameter follows the
    // item.
    for (db::Dataset *d : {&Componentes, &Vencimentos, &Categorias, &CentrosDeCusto, &CodigoIPI, &CodigosFiscais, &Vendedores, &Contabil}) {
        d->close();
        for (const QString &p : {QStringLiteral("NUMINT"), QStringLiteral("Numint")})
            if (db::Param *q = d->findParam(p))
                q->setValue(numint);
    }
    // a payable document prints without instalments, references and components
    Vencimentos.setTag(receber ? 0 : -1);
    // The tag goes back to 0 for a receivable, which undoes the -1 that an earlier payable left on
    // the same form.
    Componentes.setTag(receber ? 0 : -1);
    if (!receber) {
        // Reopening the local dataset drops the references that were filled in above.
        NFref.close();
        NFref.open();
    }
}

TDanfeV3Visualizacao::TDanfeV3Visualizacao(QWidget *dono)
    : TDanfeVisualizacao(dono, QStringLiteral("DanfeV3Visualizacao"), U("DanfeV3 - Visualização"), nfe::VersaoDoDanfe::V3,
                         QStringLiteral("DanfeV3"))
{
}

TDanfeNFCeVisualizacao::TDanfeNFCeVisualizacao(QWidget *dono)
    : TDanfeVisualizacao(dono, QStringLiteral("DanfeNFCeVisualizacao"), U("Danfe NFCe - Visualização"), nfe::VersaoDoDanfe::V3,
                         QStringLiteral("DanfeNFCe"))
{
    // Called here, once the base constructor has finished, because it edits a statement prepared
    // there.
    ComoNFCe();
}

TDanfeCCVisualizacao::TDanfeCCVisualizacao(QWidget *dono)
    : TDanfeVisualizacao(dono, QStringLiteral("DanfeCCVisualizacao"), U("DanfeCC - Visualização"), nfe::VersaoDoDanfe::V2,
                         QStringLiteral("DanfeCC"))
{
}

// Loads the same layout as the V3 form; the version passed is what changes the declared columns
// and the way the text is read.
TDanfeV2Visualizacao::TDanfeV2Visualizacao(QWidget *dono)
    : TDanfeVisualizacao(dono, QStringLiteral("DanfeV2Visualizacao"), U("DanfeV2 - Visualização"), nfe::VersaoDoDanfe::V2,
                         QStringLiteral("DanfeV3"))
{
}

// ---- the options window ----

TDanfe::TDanfe(QWidget *dono, const QString &identificador, nfe::VersaoDoDanfe versao, const QString &legenda)
    : TRelatorioFrp3(dono, false), Versao(versao), MensagemDeRecusa(nfe::MensagemDeNotaNaoAutorizada()),
      LegendaDeContingencia(U("DANFE Contigência"))
{
    // The object name is also the key under which RestaurarMemorias and GravarMemorias keep the
    // settings, so it must be set before the restore at the end of this constructor.
    setObjectName(identificador);
    setWindowTitle(legenda.isEmpty() ? identificador : legenda);
    Campos.setConnection(Conexao(false));
    // Opened for its columns, not for rows; the note itself is read later by the data form.
    Campos.setSql(QStringLiteral("select NUMINT, NUMDOC, DATAEMI, CLIENTE from DOCREC WHERE NUMINT=-1"));
    Campos.open();
    qryVerificaTabela.setConnection(Conexao(false));
    qryVerificaTabela.setLockType(db::LockType::ReadOnly);
    qryVerificaTabela.setSql(U(kVerificaTabela));

    rdgMovimento = new QGroupBox(QStringLiteral("Movimento"), pgnOpcoes);
    rdgMovimento->setObjectName(QStringLiteral("rdgMovimento"));
    auto *l = new QVBoxLayout(rdgMovimento);
    rbtSaida = new QRadioButton(U("Saída"), rdgMovimento);
    rbtEntrada = new QRadioButton(QStringLiteral("Entrada"), rdgMovimento);
    rbtRetornoDeVenda = new QRadioButton(QStringLiteral("Entrada por Retorno de Venda"), rdgMovimento);
    for (QRadioButton *b : {rbtSaida, rbtEntrada, rbtRetornoDeVenda})
        l->addWidget(b);
    rbtSaida->setChecked(true);
    auto *numero = new QWidget(pgnOpcoes);
    auto *ln = new QGridLayout(numero);
    ln->setContentsMargins(0, 0, 0, 0);
    edtNumint = new QLineEdit(numero);
    edtNumint->setObjectName(QStringLiteral("edtNumint"));
    auto *rotulo = new QLabel(U("Número interno:"), numero);
    rotulo->setBuddy(edtNumint);
    ln->addWidget(rotulo, 0, 0);
    ln->addWidget(edtNumint, 1, 0);
    chkContigencia = new QCheckBox(U("Contigência"), numero);
    chkContigencia->setObjectName(QStringLiteral("chkContigencia"));
    ln->addWidget(chkContigencia, 2, 0);
    // In V2 the pointer stays null, so code that reads this box has to test it first, as
    // AbrirDataSets does.
    if (Versao == nfe::VersaoDoDanfe::V3) {
        cbxOrdemAlfabetica = new QCheckBox(U("Itens em ordem alfabética"), numero);
        cbxOrdemAlfabetica->setObjectName(QStringLiteral("cbxOrdemAlfabetica"));
        ln->addWidget(cbxOrdemAlfabetica, 3, 0);
        MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
        // The first function is read when saving and the second applied when restoring, so the box
        // must exist before the restore runs.
        MemoriaLocal.addBoolean(QStringLiteral("cbxOrdemAlfabetica.Checked"), [this] { return cbxOrdemAlfabetica->isChecked(); },
                                [this](bool b) { cbxOrdemAlfabetica->setChecked(b); });
    }
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(rdgMovimento, 4, 0);
        grade->addWidget(numero, 5, 0);
    }
    // Both calls need the controls created above. Inside a constructor the virtual call reaches
    // TDanfe's own version, even when a derived window is being built.
    Inicializar();
    RestaurarMemorias();
    // one note, with every element of the report: no order, filter or elements to choose
    for (QWidget *w : std::initializer_list<QWidget *>{lblOrdem, clbCampos, memFiltro, btnFiltro, cbxIgnorarFiltro, pnlCampos})
        if (w)
            w->hide();
    cbxIgnorarFiltro->setEnabled(false);
    // Done after the restore, so a remembered choice cannot switch off a part of the report on a
    // page the operator can no longer change.
    for (QCheckBox *c : {cbxEmpresa, cbxIdentificacao, cbxOpcoes, cbxPagina, cbxData, cbxHora})
        c->setChecked(true);
    pgnElementos->setEnabled(false);
    edtTitulo->clear();
}

// Each derived window passes its own identifier as object name, so DanfeV3 and DanfeNFCe remember
// their item order separately.
void TDanfe::RestaurarMemorias()
{
    TRelatorioFrp3::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TDanfe::GravarMemorias()
{
    TRelatorioFrp3::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

// Gives 0 for an empty, non-numeric or overflowing entry: " 123 " yields 123, while "12a" yields
// 0.
qint64 TDanfe::NumeroInterno() const
{
    bool ok = false;
    const qint64 n = edtNumint->text().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Sets directly the state that PrepararTelaDeVisualizacao would otherwise take from the controls,
// and clears ModoLivre so that it is not overwritten. Call it before the preview is prepared.
void TDanfe::Predefinir(qint64 numint, const QString &tabela, const QString &contingencia, const QString &tipo)
{
    rdgMovimento->setEnabled(false);
    chkContigencia->setEnabled(false);
    edtNumint->setText(QString::number(numint));
    edtNumint->setEnabled(false);
    Tabela = tabela;
    TipoDoDocumento = tipo;
    Contingencia = contingencia;
    ModoLivre = false;
    // A value other than exactly "N", the empty one included, brings the contingency caption.
    if (Contingencia != u"N")
        setWindowTitle(LegendaDeContingencia);
    Campos.close();
    Campos.setSql(Tabela == u"DOCREC" ? QStringLiteral("select NUMINT, NUMDOC, DATAEMI, CLIENTE from DOCREC WHERE NUMINT=-1")
                                      : QStringLiteral("select NUMINT, NUMDOC, DATAEMI, CLIENTE from DOCPAG WHERE NUMINT=-1"));
    Campos.open();
    edtTitulo->clear();
}

// AbrirDataSets casts the result to TDanfeVisualizacao without a check, so an override must return
// a form derived from that class.
TVisualizacaoDeRelatorio *TDanfe::CriarTelaDeVisualizacao()
{
    if (Versao == nfe::VersaoDoDanfe::V2)
        return new TDanfeV2Visualizacao(ui::mainWindow());
    return new TDanfeV3Visualizacao(ui::mainWindow());
}

// In free mode, turns the operator's choices into table, contingency and document type, and
// refuses a note that is not authorised. In preset mode it returns at once and keeps what
// Predefinir stored.
void TDanfe::PrepararTelaDeVisualizacao()
{
    if (!ModoLivre)
        return;
    // Only the plain entry reads the payables; a return of sale is an entry too, but it is looked
    // up in DOCREC like an outgoing note.
    Tabela = rbtEntrada->isChecked() ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC");
    Contingencia = chkContigencia->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    qryVerificaTabela.close();
    qryVerificaTabela.setSql(Tabela == u"DOCPAG" ? ParaPagar(U(kVerificaTabela)) : U(kVerificaTabela));
    qryVerificaTabela.paramByName(QStringLiteral("NUMINT")).setValue(NumeroInterno());
    qryVerificaTabela.open();
    TipoDoDocumento = qryVerificaTabela.fieldByName(QStringLiteral("Tipo")).asString();
    TipoDoDocumento = nfe::TipoParaImpressao(Tabela == u"DOCREC", TipoDoDocumento,
                                             !qryVerificaTabela.fieldByName(QStringLiteral("DocSaidaEstornado")).isNull(),
                                             qryVerificaTabela.fieldByName(QStringLiteral("Codfis")).asString());
    // 150 is an authorisation given late, which the send takes as 100
    const QString sefaz = qryVerificaTabela.fieldByName(QStringLiteral("StatusSEFAZ")).asString().trimmed();
    // Both conditions must hold: internal status 5 and SEFAZ status 100 or 150. For example, 5
    // with 150 passes, while 5 with an empty SEFAZ status is refused.
    if (qryVerificaTabela.isEmpty() || qryVerificaTabela.fieldByName(QStringLiteral("StatusInterno")).asString().trimmed() != u"5"
        || (sefaz != u"100" && sefaz != u"150"))
        throw EErro(MensagemDeRecusa);
}

void TDanfe::PassarParametros()
{
    // the note is read when the report's datasets open
}

void TDanfe::AbrirDataSets()
{
    auto *tela = static_cast<TDanfeVisualizacao *>(ObterTelaDeVisualizacao());
    // Must come before the base call at the end, which opens the other datasets with the
    // parameters and tags set by this one.
    tela->CarregarNota(NumeroInterno(), Tabela, TipoDoDocumento, cbxOrdemAlfabetica && cbxOrdemAlfabetica->isChecked());
    // Asked when the document has no record. The second button is the default; answering no
    // abandons the print, and answering yes goes on with an empty header.
    if (tela->Movimento.isEmpty()
        && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    TRelatorioFrp3::AbrirDataSets();
}

TDanfeV3::TDanfeV3(QWidget *dono) : TDanfe(dono, QStringLiteral("DanfeV3"), nfe::VersaoDoDanfe::V3) {}

TDanfeV2::TDanfeV2(QWidget *dono) : TDanfe(dono, QStringLiteral("DanfeV2"), nfe::VersaoDoDanfe::V2) {}

TDanfeNFCe::TDanfeNFCe(QWidget *dono) : TDanfe(dono, QStringLiteral("DanfeNFCe"), nfe::VersaoDoDanfe::V3, QStringLiteral("Danfe NFCe"))
{
    // the operator reads the refusal spelt as on the NF-e's window
    MensagemDeRecusa = nfe::MensagemDeNotaNaoAutorizada();
    LegendaDeContingencia = QStringLiteral("DANFE Contigencia");
}

TDanfeCC::TDanfeCC(QWidget *dono) : TDanfe(dono, QStringLiteral("DanfeCC"), nfe::VersaoDoDanfe::V2)
{
    // opened only for one document, its caption kept in contingency
    LegendaDeContingencia = QStringLiteral("DanfeCC");
}

TVisualizacaoDeRelatorio *TDanfeCC::CriarTelaDeVisualizacao() { return new TDanfeCCVisualizacao(ui::mainWindow()); }

TVisualizacaoDeRelatorio *TDanfeNFCe::CriarTelaDeVisualizacao() { return new TDanfeNFCeVisualizacao(ui::mainWindow()); }

namespace nfe {

QString MensagemDeNotaNaoAutorizada() { return U("DANFE não pode ser emitido para NFe não autorizada"); }

void AbrirDanfeV3() { AbrirJanelaDeImpressao<TDanfeV3>(); }
void AbrirDanfeV2() { AbrirJanelaDeImpressao<TDanfeV2>(); }
void ImprimirDanfeV3(qint64 numint, const QString &tabela, const QString &contingencia, const QString &tipo)
{
    ImprimirNaJanela<TDanfeV3>(numint, tabela, contingencia, tipo);
}
void ImprimirDanfeV2(qint64 numint, const QString &tabela, const QString &contingencia, const QString &tipo)
{
    ImprimirNaJanela<TDanfeV2>(numint, tabela, contingencia, tipo);
}

void AbrirDanfeNFCe() { AbrirJanelaDeImpressao<TDanfeNFCe>(); }
void ImprimirDanfeNFCe(qint64 numint, const QString &tabela, const QString &contingencia, const QString &tipo)
{
    ImprimirNaJanela<TDanfeNFCe>(numint, tabela, contingencia, tipo);
}

// The correction letter has only this preset entry, with no counterpart that opens the window in
// free mode.
void ImprimirDanfeCC(qint64 numint, const QString &tabela, const QString &contingencia, const QString &tipo)
{
    ImprimirNaJanela<TDanfeCC>(numint, tabela, contingencia, tipo);
}

// Ties two menu items to their windows in free mode; the menu's request carries nothing they use.
// V2 is not registered here and is reached through its own functions.
void RegistrarDanfe()
{
    RegistrarAcoesDoModulo(QStringLiteral("NFE"), {{itm::imnDanfeV3, [](const TPedidoDoMenu &) { AbrirDanfeV3(); }},
                                                  {itm::immDanfeNFCe, [](const TPedidoDoMenu &) { AbrirDanfeNFCe(); }}});
}

}
