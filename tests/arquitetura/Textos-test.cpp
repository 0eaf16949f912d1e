// The texts an operator reads: Portuguese words with their accents and no word written twice.
// The sources' string literals are read as the operator would meet them, with a simple rule of
// what reaches him:
// - a literal is read when it is a phrase (two words with a blank between them), a caption
//   (a "&" accelerator, a closing ":" or "...") or a control's or window's text (QLabel,
//   setText, setWindowTitle, ...); any other lone word is a name as often as a caption;
// - comments, raw strings and statements (a literal with SELECT, FROM, WHERE, JOIN, ...) are
//   not read, nor a Pascal declaration; tables and columns keep their own unaccented names;
// - inside a text, a word in capitals, a word in single quotes and a word joined to a name by
//   ".", "_", "\", "(", "<", "[" or "=" is a name of the system (a column, a file, a function, a
//   key), not prose;
// - the menu's captions and hints, the dictionary's titles and the help pages are read whole.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <iostream>

namespace textos {

QString raiz() { return qEnvironmentVariable("TESSELA_SOURCE_DIR"); }

// The slips this check knows, each beside the word as the program writes it: a word without its
// accent, with an accent it never had, or with the diaeresis the spelling reform dropped. Words
// right both ways ("esta", "valida", "e", "referencia") are not here. The test prints this table.
struct Grafia {
    const char *errada;
    const char *certa;
};
constexpr Grafia kGrafias[] = {
    {"nivel", "nível"},           {"niveis", "níveis"},           {"possivel", "possível"},
    {"impossivel", "impossível"}, {"parametro", "parâmetro"},     {"parametros", "parâmetros"},
    {"descricao", "descrição"},   {"informacoes", "informações"}, {"opcoes", "opções"},
    {"configuracao", "configuração"}, {"relatorio", "relatório"}, {"relatorios", "relatórios"},
    {"numero", "número"},         {"numeros", "números"},         {"codigo", "código"},
    {"codigos", "códigos"},       {"razao", "razão"},             {"inscricao", "inscrição"},
    {"endereco", "endereço"},     {"enderecos", "endereços"},     {"situacao", "situação"},
    {"operacao", "operação"},     {"exclusao", "exclusão"},       {"alteracao", "alteração"},
    {"inclusao", "inclusão"},     {"usuario", "usuário"},         {"usuarios", "usuários"},
    {"nao", "não"},               {"voce", "você"},               {"voces", "vocês"},
    {"ja", "já"},                 {"periodo", "período"},         {"historico", "histórico"},
    {"historicos", "históricos"}, {"emissao", "emissão"},         {"agencia", "agência"},
    {"agencias", "agências"},     {"credito", "crédito"},         {"creditos", "créditos"},
    {"debito", "débito"},         {"debitos", "débitos"},         {"calculo", "cálculo"},
    {"analise", "análise"},       {"conteudo", "conteúdo"},       {"movimentacao", "movimentação"},
    {"transferencia", "transferência"}, {"orcamento", "orçamento"}, {"orcamentos", "orçamentos"},
    {"funcionario", "funcionário"}, {"veiculo", "veículo"},       {"veiculos", "veículos"},
    {"servico", "serviço"},       {"servicos", "serviços"},       {"manutencao", "manutenção"},
    {"comissao", "comissão"},     {"distancia", "distância"},     {"valido", "válido"},
    {"invalido", "inválido"},     {"invalida", "inválida"},       {"obrigatorio", "obrigatório"},
    {"obrigatoria", "obrigatória"}, {"titulo", "título"},         {"titulos", "títulos"},
    {"proximo", "próximo"},       {"proxima", "próxima"},         {"ultimo", "último"},
    {"ultima", "última"},         {"media", "média"},             {"minimo", "mínimo"},
    {"maximo", "máximo"},         {"unico", "único"},             {"unica", "única"},
    {"pagina", "página"},         {"paginas", "páginas"},         {"versao", "versão"},
    {"conexao", "conexão"},       {"atencao", "atenção"},         {"tambem", "também"},
    {"apos", "após"},             {"entao", "então"},             {"sao", "são"},
    {"ate", "até"},               {"digito", "dígito"},           {"digitos", "dígitos"},
    {"mes", "mês"},               {"area", "área"},               {"orgao", "órgão"},
    {"orgão", "órgão"},           {"orgaos", "órgãos"},           {"regiao", "região"},
    {"tecnico", "técnico"},       {"publico", "público"},         {"eletronico", "eletrônico"},
    {"eletronica", "eletrônica"}, {"juridica", "jurídica"},       {"fisica", "física"},
    {"contabil", "contábil"},     {"contabeis", "contábeis"},     {"especifico", "específico"},
    {"basico", "básico"},         {"logico", "lógico"},           {"saida", "saída"},
    {"saidas", "saídas"},         {"lancamento", "lançamento"},   {"lancamentos", "lançamentos"},
    {"cobranca", "cobrança"},     {"licenca", "licença"},         {"diferenca", "diferença"},
    {"preco", "preço"},           {"precos", "preços"},           {"municipio", "município"},
    {"necessario", "necessário"}, {"bancario", "bancário"},       {"bancaria", "bancária"},
    {"proprio", "próprio"},       {"propria", "própria"},         {"automatico", "automático"},
    {"automatica", "automática"}, {"horario", "horário"},         {"salario", "salário"},
    {"temporario", "temporário"}, {"ocorrencia", "ocorrência"},   {"frequencia", "frequência"},
    {"sequencia", "sequência"},   {"seqüencia", "sequência"},     {"seqüência", "sequência"},
    {"seqüencial", "sequencial"}, {"freqüência", "frequência"},   {"conseqüência", "consequência"},
    {"ítem", "item"},             {"ítens", "itens"},             {"especie", "espécie"},
    {"familia", "família"},       {"indice", "índice"},           {"indices", "índices"},
};

const QStringList &semAcento()
{
    static const QStringList palavras = [] {
        QStringList p;
        for (const Grafia &g : kGrafias)
            p << QString::fromUtf8(g.errada);
        return p;
    }();
    return palavras;
}

// The table as the test prints it, one "slip → word" a line.
QString tabelaDeGrafias()
{
    QStringList linhas;
    for (const Grafia &g : kGrafias)
        linhas << QString::fromUtf8(g.errada) + QStringLiteral(" \u2192 ") + QString::fromUtf8(g.certa);
    linhas << QStringLiteral("...cao, ...coes, ...sao, ...soes, ...xao, ...xoes \u2192 ...ção, ...ções, ...são, ...sões, ...xão, ...xões")
           << QStringLiteral("` (a grave accent typed apart) \u2192 à");
    return linhas.join(u'\n');
}

// Any word ending as these ("operacao", "revisoes", "versao", "conexao") lost its tilde.
const QRegularExpression &palavraSemAcento()
{
    static const QRegularExpression re(
        QStringLiteral(R"((?<![\w\\_(<\[=:-])(?<!\w\.)(%1|[a-z]+(?:cao|coes|sao|soes|xao|xoes))(?![\w\\_(>\]=-])(?!\.\w))")
            .arg(semAcento().join(u'|')),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression &palavraRepetida()
{
    static const QRegularExpression re(QStringLiteral(R"(\b([^\W\d_]+)\s+\1\b)"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Names the rule above takes for prose: an ini file's section and key, quoted in a message;
// a window caption the system has always written so; and a history composer's label, which the
// histories written with it carry and are read back by.
const QStringList kNomesPermitidos = {
    QStringLiteral("[ReceitaFederal] Endereco"),
    QStringLiteral("[MalaDireta] Endereco"),
    QStringLiteral("Relatorio de Aprovação e Estorno"),
    QStringLiteral("Periodo:"),
    QStringLiteral("Edicao do leiaute"),
    QStringLiteral("Endereço de execucao"),
    QStringLiteral("Vencidos ate:"),
    QStringLiteral("as Observacao"), // a printout's column, as its models read it
    QStringLiteral("Orgão Público"), // a document kind, as the documents' rows store it
    // the identifier the generic accounting import's layout is stored under in Opções
    QStringLiteral("Formato do arquivo de importação de lançamentos contabeis"),
    QStringLiteral("Over especifico"), // a column of the works, as their statements name it
    // the exits' columns of the stock movement by cost centre, as its statements and models name them
    QStringLiteral("Qtde Saida"),
    QStringLiteral("Valor Saida"),
    QStringLiteral("Total Saida"),
    // the summary listing's columns, as its stored models name them
    QStringLiteral("Historico da parcela"),
    QStringLiteral("Historico principal"),
    QStringLiteral("CodSituacao"),
    // the supplier position's options window, captioned so since it was first written
    QStringLiteral("Posicao Financeira de Fornecedores"),
    // the forecast-by-realised summaries' boxes, as the report has always captioned them
    QStringLiteral("Analise receita"),
    QStringLiteral("Analise despesa"),
    QStringLiteral("Analise resultado"),
};

struct Literal {
    int linha;
    QString texto;
    QString antes;  // the code just before it, for the call it is given to
};

// The string literals of a C++ source, past its comments, character literals and raw strings.
std::vector<Literal> literais(const QString &fonte)
{
    std::vector<Literal> achados;
    int linha = 1;
    const qsizetype n = fonte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fonte[i];
        if (c == u'\n') {
            ++linha;
        } else if (c == u'/' && i + 1 < n && fonte[i + 1] == u'/') {
            while (i < n && fonte[i] != u'\n')
                ++i;
            --i;
        } else if (c == u'/' && i + 1 < n && fonte[i + 1] == u'*') {
            const qsizetype fim = fonte.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype ate = fim < 0 ? n : fim + 2;
            linha += int(QStringView(fonte).mid(i, ate - i).count(u'\n'));
            i = ate - 1;
        } else if (c == u'R' && i + 1 < n && fonte[i + 1] == u'"') {
            const qsizetype abre = fonte.indexOf(u'(', i + 2);
            if (abre < 0)
                break;
            const QString fecho = u')' + fonte.mid(i + 2, abre - i - 2) + u'"';
            const qsizetype fim = fonte.indexOf(fecho, abre);
            const qsizetype ate = fim < 0 ? n : fim + fecho.size();
            linha += int(QStringView(fonte).mid(i, ate - i).count(u'\n'));
            i = ate - 1;
        } else if (c == u'\'' && !(i > 0 && fonte[i - 1].isDigit())) {
            // a character literal ('"', u'\''); a digit separator (1'000) is left as it stands
            for (++i; i < n && fonte[i] != u'\'' && fonte[i] != u'\n'; ++i)
                if (fonte[i] == u'\\')
                    ++i;
        } else if (c == u'"') {
            const qsizetype inicio = i;
            QString texto;
            for (++i; i < n && fonte[i] != u'"' && fonte[i] != u'\n'; ++i) {
                if (fonte[i] == u'\\' && i + 1 < n) {
                    ++i;
                    texto += fonte[i] == u'n' ? QChar(u'\n') : fonte[i] == u't' ? QChar(u'\t') : fonte[i] == u'r' ? QChar(u'\r') : fonte[i];
                } else {
                    texto += fonte[i];
                }
            }
            achados.push_back({linha, texto, fonte.mid(qMax<qsizetype>(0, inicio - 60), inicio - qMax<qsizetype>(0, inicio - 60))});
        }
    }
    return achados;
}

bool ehTextoDoOperador(const QString &literal, const QString &antes = {})
{
    static const QRegularExpression doControle(QStringLiteral(
        R"re((\b(setText|setWindowTitle|setTitle|setToolTip|setStatusTip|setPlaceholderText|setTabText|addTab|setDisplayLabel)re"
        R"re(|addItem|addItems|insertItem|setItemText|setHorizontalHeaderLabels|setHeaderLabels|setHeaderData|setWhatsThis)re"
        R"re(|setPrefix|setSuffix|setSpecialValueText|addMenu|addAction)\s*\([^()]*?)re"
        R"re(|\b(QLabel|QCheckBox|QRadioButton|QPushButton|QToolButton|QGroupBox|QAction|QMenu)\s*\()\s*)re"
        R"re((QStringLiteral\s*\(\s*|QString::fromUtf8\s*\(\s*|u8?)?$)re"));
    if (doControle.match(antes).hasMatch())
        return true;
    static const QRegularExpression frase(QStringLiteral(R"([^\W\d_]:? +[^\W\d_])"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression legenda(QStringLiteral(R"(^[^\s&]*&[^\W\d_]|[^\W\d_](:|\.\.\.)$)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression comando(
        QStringLiteral(R"(\b(select|from|where|join|order +by|group +by|insert +into|values|update +\S+ +set|alter +table|create +table|not +null|varchar|collate|on +conflict|with +recursive|exec|\w+\.\w+ +as +\w+)\b|^\s*(function|procedure)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return (frase.match(literal).hasMatch() || legenda.match(literal).hasMatch()) && !comando.match(literal).hasMatch();
}

// The slips of one text the operator reads.
QStringList errosDoTexto(QString texto)
{
    texto.remove(u'&');
    for (const QString &nome : kNomesPermitidos)
        texto.remove(nome);
    // a name quoted in a message is the name as it stands
    static const QRegularExpression citado(QStringLiteral(R"('[^'\s]*')"));
    texto.replace(citado, QStringLiteral(" \u00b7 "));
    QStringList erros;
    for (auto m = palavraSemAcento().globalMatch(texto); m.hasNext();) {
        const QString palavra = m.next().captured(1);
        if (palavra != palavra.toUpper())
            erros << palavra;
    }
    for (auto m = palavraRepetida().globalMatch(texto); m.hasNext();)
        erros << m.next().captured(0);
    // a grave accent typed before its letter instead of over it ("`a vista")
    static const QRegularExpression crase(QStringLiteral(R"(`[aA]\b)"));
    for (auto m = crase.globalMatch(texto); m.hasNext();)
        erros << m.next().captured(0);
    return erros;
}

QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct Erro {
    QString lugar;  // file:line
    QString palavra;
    QString texto;
};

void acusar(std::vector<Erro> &erros, const QString &lugar, const QString &texto)
{
    for (const QString &e : errosDoTexto(texto))
        erros.push_back({lugar, e, texto});
}

// A grid's column as the sources list it, "field\twidth\tcaption": the caption is the
// column's title.
QString tituloDaColuna(const QString &literal)
{
    static const QRegularExpression coluna(QStringLiteral(R"(^[^\t]+\t\d+\t([^\t]+)(\t|$))"));
    const QRegularExpressionMatch m = coluna.match(literal);
    return m.hasMatch() ? m.captured(1) : QString();
}

void lerFonte(std::vector<Erro> &erros, const QString &nome, const QString &fonte)
{
    for (const Literal &l : literais(fonte)) {
        const QString lugar = nome + u':' + QString::number(l.linha);
        if (const QString titulo = tituloDaColuna(l.texto); !titulo.isEmpty())
            acusar(erros, lugar, titulo);
        else if (ehTextoDoOperador(l.texto, l.antes))
            acusar(erros, lugar, l.texto);
    }
}

// The menu's captions (second column) and hints (fifth).
void lerMenu(std::vector<Erro> &erros, const QString &nome, const QString &menu)
{
    const QStringList linhas = menu.split(u'\n');
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].startsWith(u'#'))
            continue;
        const QStringList colunas = linhas[i].split(u'\t');
        for (int c : {1, 4})
            if (c < colunas.size())
                acusar(erros, nome + u':' + QString::number(i + 1), colunas[c]);
    }
}

// The dictionary's titles and descriptions are its double-quoted texts; an index's quoted list
// of columns holds names.
void lerDicionario(std::vector<Erro> &erros, const QString &nome, const QString &dicionario)
{
    static const QRegularExpression aspas(QStringLiteral(R"re("([^"\n]*)")re"));
    const QStringList linhas = dicionario.split(u'\n');
    bool indices = false;
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i] == u"Indices" || linhas[i] == u"Tabela" || linhas[i] == u"Campos") {
            indices = linhas[i] == u"Indices";
            continue;
        }
        if (indices)
            continue;
        for (auto m = aspas.globalMatch(linhas[i]); m.hasNext();)
            acusar(erros, nome + u':' + QString::number(i + 1), m.next().captured(1));
    }
}

void lerPagina(std::vector<Erro> &erros, const QString &nome, QString pagina)
{
    static const QRegularExpression marca(QStringLiteral("<[^>]*>"));
    pagina.replace(marca, QStringLiteral(" "));
    const QStringList linhas = pagina.split(u'\n');
    for (int i = 0; i < linhas.size(); ++i)
        acusar(erros, nome + u':' + QString::number(i + 1), linhas[i]);
}

std::vector<Erro> errosDaArvore(const QString &fonte)
{
    std::vector<Erro> erros;
    const QStringList pastas = {"app",        "platform", "database", "Repositorio", "mainwindow", "masterdata",
                                "Sf",         "assets",   "nfe",      "sales",       "fleet",      "banking",
                                "Cb",         "dbtools",  "tools",      "Quitacao",    "Caixas",     "CM",
                                "PD",         "tributos"};
    for (const QString &pasta : pastas) {
        QDirIterator it(fonte + u'/' + pasta, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            lerFonte(erros, caminho.mid(fonte.size() + 1), lerArquivo(caminho));
        }
    }
    lerMenu(erros, QStringLiteral("data/menu/menu.txt"), lerArquivo(fonte + QStringLiteral("/data/menu/menu.txt")));
    QDirIterator dic(fonte + QStringLiteral("/data/dicionario"), {QStringLiteral("*.txt")}, QDir::Files);
    while (dic.hasNext()) {
        const QString caminho = dic.next();
        lerDicionario(erros, caminho.mid(fonte.size() + 1), lerArquivo(caminho));
    }
    QDirIterator ajuda(fonte + QStringLiteral("/data/ajuda"), {QStringLiteral("*.htm"), QStringLiteral("*.html")},
                       QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (ajuda.hasNext()) {
        const QString caminho = ajuda.next();
        lerPagina(erros, caminho.mid(fonte.size() + 1), lerArquivo(caminho));
    }
    return erros;
}

} // namespace textos



TEST(Textos, PalavrasComAcentoESemRepeticaoEmTudoQueOOperadorLe)
{
    ASSERT_TRUE(QDir(textos::raiz() + QStringLiteral("/Repositorio")).exists()) << "TESSELA_SOURCE_DIR";
    QStringList achados;
    for (const textos::Erro &e : textos::errosDaArvore(textos::raiz()))
        achados << e.lugar + QStringLiteral(": \"") + e.palavra + QStringLiteral("\" in \"") + e.texto + u'"';
    // what was looked for, so that a run shows it
    std::cout << "The slips looked for in the sources' texts, the menu, the dictionary and the help pages:\n"
              << textos::tabelaDeGrafias().toStdString() << std::endl;
    EXPECT_TRUE(achados.isEmpty()) << achados.size() << " slips:\n" << achados.join(u'\n').toStdString();
}

// The reading itself, on small sources: what reaches the operator is read, names are not.
TEST(Textos, LeOQueChegaAoOperadorENaoOsNomes)
{
    struct Caso {
        const char *fonte;
        QStringList erros;
    };
    const Caso casos[] = {
        {R"c(throw EErro(QStringLiteral("Conta de nivel anterior não existe"));)c", {"nivel"}},
        {R"c(ui::question(QString(), u"Não foi possivel usar" "a operacao"_s);)c", {"possivel", "operacao"}},
        {R"c(caixa(QStringLiteral("&Parametros"));)c", {"Parametros"}},
        {R"c(new QLabel(QStringLiteral("Descricao:"), this); x("Regiao: Edição");)c", {"Descricao", "Regiao"}},
        // a lone word is read where a control or a window shows it
        {R"c(new QLabel(QStringLiteral("Titulo"), pagina); b->setText(u"Opcoes"_s); setWindowTitle("Relatorio");)c",
         {"Titulo", "Opcoes", "Relatorio"}},
        {R"c(t->addTab(pagina, QStringLiteral("Parametros")); fieldByName(QStringLiteral("Titulo"));)c", {"Parametros"}},
        {R"c(msg("vá em em Tabela/Moeda"); msg("Edição do do indicador"); msg("de  de"))c", {"em em", "do do", "de  de"}},
        {R"c(x("Por client&e e produto");)c", {}},
        // names of the system, in code or inside a text
        {R"c(fieldByName(QStringLiteral("Descricao")); setObjectName("edtNumero");)c", {}},
        {R"c(sql("select Descricao, NUMERO from PARAMETROS where Codigo = 1");)c", {}},
        {R"x(sql(QStringLiteral(R"(Conta de nivel anterior)")); sql(uR"y(a usuario)y");)x", {}},
        {R"c(// Conta de nivel anterior
            /* o usuario nao ve */ x("tudo certo");)c", {}},
        {R"c(msg("O campo 'CODIGO' da tabela"); msg("O campo 'Codigo' está vazio"); f("d' de 'MMMM' de 'yyyy");)c", {}},
        {R"c(abrir(q, QStringLiteral("Fonte, Parametros"));)c", {}},
        {R"c(msg("Arquivo tessela.instalacao.ini"); msg("function Numero(Valor: Extended)");)c", {}},
        {R"c(msg("CalcularDigitoDoBanco(<Banco>,<Numero>)/Calcula o dígito"); msg("RELATORIO GERAL");)c", {}},
        {R"c(msg("Indique [ReceitaFederal] Endereco de tessela"); c = '"'; d = 1'000; msg("a usuario b");)c",
         {"usuario"}},
        {R"c(msg("Não foi possível; é possível, você, informações, versão e conexão"); msg("Não foi possivel.");)c", {"possivel"}},
        {R"c(c = u'"'; msg("a operacao");)c", {"operacao"}},
        // a grid column's title, not its field; header labels and combo items are shown
        {R"c(g->setSelected({QStringLiteral("Historico\t40\tHistorico"), QStringLiteral("Numero\t6\tNúmero")});)c", {"Historico"}},
        {R"c(l->setHeaderLabels({QStringLiteral("Historico"), u"Data"_s}); c->addItem(QString::fromUtf8("Codigo"));)c",
         {"Historico", "Codigo"}},
        // an accent it never had, a diaeresis now dropped, a grave accent typed apart
        {R"c(msg("Venda para orgão público"); msg("local por ítem"); msg("Seqüencial do arquivo");)c",
         {"orgão", "ítem", "Seqüencial"}},
        {R"c(chk(QStringLiteral("Primeira parcela `a vista"));)c", {"`a"}},
        // a statement's parameter and a column's type are names
        {R"c(sql("and pedido.operacao <> :Operacao"); ddl("VARCHAR(100) COLLATE PTBR_CI_AI DEFAULT 'Sequencia'");)c", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fonte);
        std::vector<textos::Erro> erros;
        textos::lerFonte(erros, QStringLiteral("x.cpp"), QString::fromUtf8(c.fonte));
        QStringList palavras;
        for (const textos::Erro &e : erros)
            palavras << e.palavra;
        EXPECT_EQ(palavras, c.erros);
    }

    // the menu's captions and hints, not its names and notes
    std::vector<textos::Erro> erros;
    textos::lerMenu(erros, QStringLiteral("menu.txt"),
            QStringLiteral("# nome\tlegenda\n"
                           "RelatorioPE\t&Relatorio\tMenuPT\t0\t\n"
                           "Razao\tRazão\tMenu\t0\tO razao do periodo|\t\t1\tCb\tAbrirRazao\tnotas do usuario\n"));
    QStringList palavras;
    for (const textos::Erro &e : erros)
        palavras << e.lugar + u' ' + e.palavra;
    EXPECT_EQ(palavras, (QStringList{"menu.txt:2 Relatorio", "menu.txt:3 razao", "menu.txt:3 periodo"}));
}
